#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QGraphicsOpacityEffect;

namespace velmora::fluent {

class PushButton;
class TransparentToolButton;

enum class InfoBarSeverity { Success, Warning, Error, Information };

// Where toasts gather over their parent; several at one place stack without overlapping.
enum class InfoBarPosition { TopRight, Top, TopLeft, BottomRight, Bottom, BottomLeft };

// A toast over a window: a status icon, a bold title and a text, on a tinted card, with a
// close button and any action buttons added before it. It closes itself after its duration (a negative one keeps it
// until closed), fading out, and deletes itself; closed() fires just before.
class InfoBar final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString content READ content CONSTANT)
    Q_PROPERTY(int duration READ durationMs CONSTANT)

public:
    static constexpr InfoBarPosition DEFAULT_POSITION = InfoBarPosition::TopRight;

    static InfoBar *success(const QString &title, const QString &content, QWidget *parent, int durationMs = 2000,
                            InfoBarPosition position = DEFAULT_POSITION);
    static InfoBar *warning(const QString &title, const QString &content, QWidget *parent, int durationMs = 3000,
                            InfoBarPosition position = DEFAULT_POSITION);
    static InfoBar *error(const QString &title, const QString &content, QWidget *parent, int durationMs = 3000,
                          InfoBarPosition position = DEFAULT_POSITION);
    static InfoBar *info(const QString &title, const QString &content, QWidget *parent, int durationMs = 2000,
                         InfoBarPosition position = DEFAULT_POSITION);

    // Makes a bar without showing it; show() places it on its parent's stack.
    InfoBar(InfoBarSeverity severity, const QString &title, const QString &content, int durationMs,
            InfoBarPosition position, QWidget *parent);

    InfoBarSeverity severity() const { return _severity; }
    QString title() const;
    QString content() const;
    int durationMs() const { return _durationMs; }
    InfoBarPosition position() const { return _position; }

    // An action button before the close button, named after its text for screen readers; the
    // bar grows to hold it, also when already shown. The caller connects its clicked signal.
    PushButton *addButton(const QString &text);

    // Fades out, then deletes the bar.
    void dismiss();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitToText();
    static InfoBar *showBar(InfoBarSeverity severity, const QString &title, const QString &content, QWidget *parent,
                            int durationMs, InfoBarPosition position);

    InfoBarSeverity _severity;
    int _durationMs;
    InfoBarPosition _position;
    bool _dismissing = false;
    QLabel *_title;
    QLabel *_content;
    QList<PushButton *> _buttons;
    TransparentToolButton *_close;
    QGraphicsOpacityEffect *_opacity;
};

}  // namespace velmora::fluent
