/*
 * Builds the settings page: a top bar with a back button and a title, then a scroll area whose
 * transparent content widget holds four section cards, a stretch and a footer caption. The colours
 * are picked once from the current dark or light theme and copied into style sheets, so the page
 * keeps them until it is built again. The translator, colours and hooks reach each section through
 * one SettingsSectionContext. SettingsPageHooks' constructor fills the machine-facing hooks with
 * the real GPU query, the context-menu toggle and the default FFmpeg check timeout, and leaves
 * toggle_page empty.
 */
#include "settings/settingspage.h"

#include "fluent/captionlabel.h"
#include "fluent/smoothscrollarea.h"
#include "fluent/theme.h"
#include "fluent/transparenttoolbutton.h"
#include "settings/discretegpu.h"
#include "settings/ffmpegcheck.h"
#include "settings/settingspagecolors.h"
#include "settings/settingssections.h"
#include "settings/shellregistration.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The back button is a square of this many pixels per side.
constexpr int BACK_BUTTON_SIZE = 36;
// The number of pixels the vertical scroll bar moves per single step.
constexpr int SCROLL_STEP = 30;

void add_top_bar(QWidget *page, QVBoxLayout *page_layout, const Translator &t, const SettingsPageColors &colors,
                 const std::function<void()> &toggle_page)
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 20, 16, 8);
    bar->setSpacing(10);

    auto *back = new fluent::TransparentToolButton(fluent::FluentIcon::Left, page);
    back->setObjectName(QStringLiteral("settingsBack"));
    back->setFixedSize(BACK_BUTTON_SIZE, BACK_BUTTON_SIZE);
    back->setToolTip(t(QStringLiteral("settings"), {}));
    // The lambda holds its own copy of toggle_page, so the click still works after the hooks
    // object is gone; an empty function makes the click do nothing.
    QObject::connect(back, &QAbstractButton::clicked, page, [toggle_page] {
        if (toggle_page) {
            toggle_page();
        }
    });
    bar->addWidget(back, 0, Qt::AlignVCenter);

    auto *title = new QLabel(t(QStringLiteral("settings"), {}), page);
    title->setFont(QFont(QStringLiteral("Segoe UI Variable Display"), 24, QFont::Normal));
    title->setStyleSheet(QStringLiteral("color: ") + colors.title_text + QStringLiteral("; background: transparent;"));
    bar->addWidget(title, 1);

    page_layout->addLayout(bar);
}

}  // namespace

// The lambda picks the one-argument toggle_context_menu; the bare name has two overloads and could
// not initialise the std::function on its own.
SettingsPageHooks::SettingsPageHooks()
    : ask_discrete_gpu(velmora::ask_discrete_gpu)
    , toggle_context_menu([](bool enable) { return velmora::toggle_context_menu(enable); })
    , ffmpeg_timeout_ms(FfmpegCheck::DEFAULT_TIMEOUT_MS)
{
}

QWidget *build_settings_panel(const Translator &t, const SettingsPageHooks &hooks, QWidget *parent)
{
    const SettingsPageColors colors = settings_page_colors(fluent::isDarkTheme());

    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("settingsPage"));
    // Without this attribute, a plain QWidget does not paint the background from its style sheet.
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(QStringLiteral("QWidget#settingsPage { background: ") + colors.page_background
                        + QStringLiteral("; }"));
    auto *page_layout = new QVBoxLayout(page);
    page_layout->setContentsMargins(0, 0, 0, 0);
    page_layout->setSpacing(0);

    add_top_bar(page, page_layout, t, colors, hooks.toggle_page);

    auto *scroll = new fluent::SmoothScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->verticalScrollBar()->setSingleStep(SCROLL_STEP);
    // Transparent, so the page background shows behind the scroll area and the cards.
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *content = new QWidget(scroll);
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(32, 12, 32, 32);
    layout->setSpacing(4);

    // The context refers to this call's arguments and locals, so section code must copy anything
    // its slots use later.
    const SettingsSectionContext context {t, colors, hooks, content, layout};
    // These calls run in page order; each one appends a title and a card to the layout.
    add_general_section(context);
    add_encoding_section(context);
    add_naming_section(context);
    add_system_section(context);

    // The stretch pushes the footer to the bottom whenever the sections are shorter than the
    // viewport.
    layout->addStretch();
    auto *footer = new fluent::CaptionLabel(QStringLiteral("Velmora"), content);
    footer->setAlignment(Qt::AlignCenter);
    footer->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 0.4); margin-top: 40px; margin-bottom: 10px;"));
    layout->addWidget(footer);

    // Set after the content is filled; with setWidgetResizable the content follows the viewport's
    // width.
    scroll->setWidget(content);
    // Stretch factor 1 gives the scroll area all the height below the top bar.
    page_layout->addWidget(scroll, 1);
    return page;
}

}  // namespace velmora
