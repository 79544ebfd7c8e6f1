#!/usr/bin/env python3
"""Writes a corpus of SVG drawings for bench/svg.sh: COUNT drawings spread evenly over six
kinds (shapes, strokes and markers, paint servers, text, structure and style, masking and
filters), 256 x 256 or 800 x 600 pixels, the same for the same seed.
  svgcorpus.py <folder> <count> [seed]"""
import random
import sys

SVG = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


def colour(rng):
    return '#%02x%02x%02x' % (rng.randrange(256), rng.randrange(256), rng.randrange(256))


def shape(rng, w, h):
    kind = rng.choice(['rect', 'circle', 'ellipse', 'polygon'])
    fill = colour(rng)
    stroke = 'stroke="%s" stroke-width="%d"' % (colour(rng), rng.randrange(1, 6))
    opacity = 'fill-opacity="%.2f"' % rng.uniform(0.3, 1.0)
    if kind == 'rect':
        return '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s" %s %s/>' % (
            rng.randrange(w), rng.randrange(h), rng.randrange(10, w // 2), rng.randrange(10, h // 2),
            rng.randrange(12), fill, stroke, opacity)
    if kind == 'circle':
        return '<circle cx="%d" cy="%d" r="%d" fill="%s" %s %s/>' % (
            rng.randrange(w), rng.randrange(h), rng.randrange(5, w // 4), fill, stroke, opacity)
    if kind == 'ellipse':
        return '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s" %s %s/>' % (
            rng.randrange(w), rng.randrange(h), rng.randrange(5, w // 4), rng.randrange(5, h // 4), fill, stroke,
            opacity)
    points = ' '.join('%d,%d' % (rng.randrange(w), rng.randrange(h)) for _ in range(rng.randrange(3, 9)))
    return '<polygon points="%s" fill="%s" %s %s/>' % (points, fill, stroke, opacity)


def curve(rng, w, h):
    d = 'M%d %d' % (rng.randrange(w), rng.randrange(h))
    for _ in range(rng.randrange(2, 6)):
        d += ' C%d %d %d %d %d %d' % tuple(rng.randrange(w if i % 2 == 0 else h) for i in range(6))
    return d


def shapes(rng, w, h):
    return '\n'.join(shape(rng, w, h) for _ in range(40))


def strokes(rng, w, h):
    marker = ('<defs><marker id="m" markerWidth="8" markerHeight="8" refX="4" refY="4" orient="auto">'
              '<path d="M0 0 L8 4 L0 8 z" fill="%s"/></marker></defs>' % colour(rng))
    paths = []
    for _ in range(25):
        paths.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="%s" '
                     'stroke-linecap="%s" stroke-dasharray="%s" marker-end="url(#m)" marker-mid="url(#m)"/>' % (
                         curve(rng, w, h), colour(rng), rng.randrange(1, 9),
                         rng.choice(['miter', 'round', 'bevel']), rng.choice(['butt', 'round', 'square']),
                         rng.choice(['none', '4 2', '10 5 2 5'])))
    return marker + '\n' + '\n'.join(paths)


def paint_servers(rng, w, h):
    defs = ['<linearGradient id="l%d" x1="0" y1="0" x2="1" y2="%d">%s</linearGradient>' % (
        i, rng.randrange(2), ''.join('<stop offset="%.2f" stop-color="%s"/>' % (o, colour(rng))
                                     for o in sorted(rng.random() for _ in range(3)))) for i in range(4)]
    defs += ['<radialGradient id="r%d" cx="0.5" cy="0.5" r="0.6" fx="0.3" fy="0.3" spreadMethod="%s">%s'
             '</radialGradient>' % (i, rng.choice(['pad', 'reflect', 'repeat']),
                                    ''.join('<stop offset="%.2f" stop-color="%s"/>' % (o, colour(rng))
                                            for o in (0.0, 0.5, 1.0))) for i in range(4)]
    defs.append('<pattern id="p" width="16" height="16" patternUnits="userSpaceOnUse">'
                '<rect width="8" height="8" fill="%s"/><circle cx="12" cy="12" r="4" fill="%s"/></pattern>' % (
                    colour(rng), colour(rng)))
    body = []
    for _ in range(20):
        paint = rng.choice(['url(#l%d)' % rng.randrange(4), 'url(#r%d)' % rng.randrange(4), 'url(#p)'])
        body.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (
            rng.randrange(w), rng.randrange(h), rng.randrange(20, w // 2), rng.randrange(20, h // 2), paint))
    return '<defs>%s</defs>\n%s' % ('\n'.join(defs), '\n'.join(body))


def text(rng, w, h):
    words = ['Velmora', 'convert', 'drawing', 'photo', 'batch', 'folder', 'quality', 'render']
    lines = []
    for line in range(10):
        lines.append('<text x="%d" y="%d" font-family="%s" font-size="%d" fill="%s" font-weight="%s">%s</text>' % (
            rng.randrange(10, 40), 24 + line * (h // 11), rng.choice(['DejaVu Sans', 'Liberation Serif',
                                                                        'Liberation Mono', 'sans-serif']),
            rng.randrange(10, 28), colour(rng), rng.choice(['normal', 'bold']),
            ' '.join(rng.choice(words) for _ in range(4))))
    return '\n'.join(lines)


def structure(rng, w, h):
    style = '<style>.a { fill: %s; stroke: %s } .b { fill: %s; opacity: 0.7 } g > .c { fill: %s }</style>' % (
        colour(rng), colour(rng), colour(rng), colour(rng))
    defs = ('<defs><g id="leaf"><ellipse rx="12" ry="5" class="a"/><circle r="3" class="b"/></g>'
            '<g id="twig"><use xlink:href="#leaf" x="0"/><use xlink:href="#leaf" x="20" transform="rotate(30)"/>'
            '<rect class="c" width="6" height="6"/></g></defs>')
    uses = '\n'.join('<g transform="translate(%d %d) rotate(%d) scale(%.2f)"><use xlink:href="#twig"/>'
                     '<rect class="c" x="5" width="4" height="4"/></g>' % (
                         rng.randrange(w), rng.randrange(h), rng.randrange(360), rng.uniform(0.5, 2.5))
                     for _ in range(30))
    return style + '\n' + defs + '\n' + uses


def effects(rng, w, h):
    defs = ('<defs><clipPath id="c"><circle cx="%d" cy="%d" r="%d"/></clipPath>'
            '<mask id="m"><rect width="%d" height="%d" fill="url(#g)"/></mask>'
            '<linearGradient id="g"><stop offset="0" stop-color="white"/><stop offset="1" stop-color="black"/>'
            '</linearGradient>'
            '<filter id="blur"><feGaussianBlur stdDeviation="%d"/></filter>'
            '<filter id="shadow"><feOffset dx="4" dy="4" in="SourceAlpha"/><feGaussianBlur stdDeviation="3"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>') % (
        w // 2, h // 2, min(w, h) // 3, w, h, rng.randrange(1, 6))
    body = []
    for _ in range(12):
        effect = rng.choice(['clip-path="url(#c)"', 'mask="url(#m)"', 'filter="url(#blur)"',
                             'filter="url(#shadow)"'])
        body.append('<g %s>%s</g>' % (effect, shape(rng, w, h)))
    return defs + '\n' + '\n'.join(body)


KINDS = [shapes, strokes, paint_servers, text, structure, effects]


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    for index in range(count):
        kind = KINDS[index % len(KINDS)]
        w, h = (800, 600) if index % 10 == 9 else (256, 256)
        with open('%s/%s-%03d.svg' % (folder, kind.__name__, index), 'w') as out:
            out.write(SVG.format(w=w, h=h, body=kind(rng, w, h)))


if __name__ == '__main__':
    main()
