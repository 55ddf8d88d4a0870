// The main window's shell: start-up order, sidebar, top bar, the page switch and the
// application-wide shortcuts.
#include "app/tallyforge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>
#include <QVBoxLayout>

#include "app/brand_mark.h"
#include "app/contrast_card.h"
#include "app/dashboard_page.h"
#include "app/dialogs.h"
#include "app/history_page.h"
#include "app/invoice_draft.h"
#include "app/invoice_page.h"
#include "app/live_lists.h"
#include "app/main_menu.h"
#include "app/palette.h"
#include "app/screen_fit.h"
#include "app/settings_page.h"
#include "app/window_behaviour.h"
#include "app/window_style.h"
#include "app/window_words.h"
#include "core/app_paths.h"
#include "core/database.h"

namespace tallyforge::app {
namespace {

constexpr int SIDEBAR_WIDTH = 235;
constexpr int TOP_BAR_HEIGHT = 76;

struct NavEntry {
    const char* key;
    QString label;
};

// Symbol, two spaces, words: crosshatched square, plus, identical-to, gear.
std::vector<NavEntry> nav_entries() {
    const std::vector<NavEntry> entries = {
        {"dashboard", QString(QChar(0x25A6)) + "  " + Words::tr("Dashboard")},
        {"invoice", Words::tr("+  New Invoice")},
        {"history", QString(QChar(0x2261)) + "  " + Words::tr("Invoice History")},
        {"settings", QString(QChar(0x2699)) + "  " + Words::tr("Settings")},
    };
    return entries;
}

// The brand mark at `side` pixels in a label without text, or nothing when the file is
// missing or cannot be read.
QLabel* brand_mark_label(QWidget* parent, int side, const char* name) {
    const QPixmap mark = brand_mark(side);
    if (mark.isNull()) return nullptr;
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(side, side);
    label->setPixmap(mark);
    return label;
}

QLabel* text_label(const QString& text, QWidget* parent, const char* colour, int pixel_size,
                   bool bold) {
    auto* label = new QLabel(text, parent);
    text_colour(label, {colour, colour});
    set_font(label, pixel_size, bold);
    return label;
}

// Navigation entries: white text on the navy sidebar, TEAL while active. Only the fill
// follows the active page; NAVY_2 under the pointer holds for the active entry too.
void nav_look(QPushButton* button, bool active) {
    button->setProperty("active", active);
    const ColorPair fill = active ? ColorPair{TEAL, TEAL} : ColorPair{"transparent", "transparent"};
    button_colours(button, {fill, {NAVY_2, NAVY_2}, {"white", "white"}, {nullptr, nullptr}, 8, true});
}

}  // namespace

Tallyforge::Tallyforge(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      books_source_(database::chosen_books_source(std::nullopt)) {
    database::initialize_database();
    const auto settings = database::load_settings();
    // The window is born in the stored appearance.
    apply_stored_contrast();
    set_appearance_mode(settings ? settings->theme : std::string("system"));

    setWindowTitle(QStringLiteral("Zelvio Tallyforge"));
    // 1440 × 920, at least 1180 × 760, as far as the screen allows.
    fit_to_screen(this, {1440, 920}, {1180, 760});
    const QString icon_path = QString::fromStdString(app_paths::app_icon().string());
    if (QFileInfo(icon_path).isFile()) {
        const QIcon icon(icon_path);
        if (!icon.isNull()) setWindowIcon(icon);
    }

    current_page_ = QStringLiteral("dashboard");
    install_window_behaviour();
    _setup_styles();
    _build_shell();
    _bind_shortcuts();
    show_dashboard();
    live_lists_ = new LiveLists(*this);
    // A book that a newer version wrote is shown but never changed: said once it is open.
    if (const auto notice = database::newer_book_notice())
        QTimer::singleShot(0, this, [this, text = QString::fromStdString(*notice)] {
            dialogs_.information(this, Words::tr("Books open for reading only"), text);
        });

    // Both requests may come at a session's end; keeping the draft twice does no harm.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { keep_unsaved_work(); });
    connect(qApp, &QGuiApplication::saveStateRequest, this,
            [this](QSessionManager&) { keep_unsaved_work(); });
    QTimer::singleShot(0, this, &Tallyforge::offer_draft);
}

Tallyforge::~Tallyforge() = default;

void Tallyforge::_setup_styles() {
    // The table style (navy headings, teal selection, "Segoe UI" 10) is painted by the
    // window style, which the appearance installs; make sure it is the one in force.
    if (!qobject_cast<WindowStyle*>(QApplication::style())) set_appearance(appearance());
}

void Tallyforge::_build_shell() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_build_sidebar());

    content_ = new QFrame(central);
    content_->setObjectName(QStringLiteral("content"));
    fill_colour(content_, CONTENT_BG);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_build_top_bar());
    layout->addWidget(content_, 1);
    setCentralWidget(central);
}

QFrame* Tallyforge::_build_sidebar() {
    auto* sidebar = new QFrame(this);
    sidebar->setObjectName(QStringLiteral("sidebar"));
    sidebar->setFixedWidth(SIDEBAR_WIDTH);
    fill_colour(sidebar, {NAVY, NAVY});
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Brand block: the mark when it can be shown, then "Zelvio" over "TALLYFORGE".
    auto* brand = new QWidget(sidebar);
    brand->setObjectName(QStringLiteral("brand_block"));
    auto* brand_row = new QHBoxLayout(brand);
    brand_row->setContentsMargins(18, 24, 18, 22);
    brand_row->setSpacing(10);
    if (QLabel* mark = brand_mark_label(brand, 62, "brand_image")) brand_row->addWidget(mark);
    auto* words = new QVBoxLayout;
    words->setSpacing(0);
    words->addStretch();
    words->addWidget(text_label(QStringLiteral("Zelvio"), brand, "white", 17, true));
    words->addWidget(text_label(QStringLiteral("TALLYFORGE"), brand, GOLD, 10, true));
    words->addStretch();
    brand_row->addLayout(words, 1);
    column->addWidget(brand);

    for (const auto& entry : nav_entries()) {
        auto* button = new QPushButton(entry.label, sidebar);
        button->setObjectName(QStringLiteral("nav_") + entry.key);
        button->setFixedHeight(46);
        button->setCursor(Qt::PointingHandCursor);
        set_font(button, 14, true);
        nav_look(button, false);
        auto* wrap = new QHBoxLayout;
        wrap->setContentsMargins(14, 4, 14, 4);
        wrap->addWidget(button);
        column->addLayout(wrap);
        nav_buttons_[QLatin1String(entry.key)] = button;
        const QString key = QLatin1String(entry.key);
        connect(button, &QPushButton::clicked, this, [this, key] {
            if (!leave_page()) return;
            if (key == QLatin1String("dashboard"))
                show_dashboard();
            else if (key == QLatin1String("invoice"))
                new_invoice();
            else if (key == QLatin1String("history"))
                show_history();
            else
                show_settings();
        });
    }
    column->addStretch(1);

    auto* product = text_label(Words::tr("A Zelvio product"), sidebar, "#B8C6D1", 11, false);
    product->setContentsMargins(16, 8, 16, 2);
    column->addWidget(product);
    auto* version =
        text_label(Words::tr("Version ") + QString::fromLatin1(app_paths::VERSION.data(),
                                                                    app_paths::VERSION.size()),
                   sidebar, "#7F95A8", 10, false);
    version->setObjectName(QStringLiteral("version_label"));
    version->setContentsMargins(16, 0, 16, 16);
    column->addWidget(version);
    return sidebar;
}

QFrame* Tallyforge::_build_top_bar() {
    auto* bar = new QFrame(content_);
    bar->setObjectName(QStringLiteral("top_bar"));
    bar->setFixedHeight(TOP_BAR_HEIGHT);
    fill_colour(bar, TOPBAR_BG);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Without the mark the bar starts with the title itself.
    if (QLabel* mark = brand_mark_label(bar, 42, "topbar_logo_image")) {
        row->addSpacing(24);
        row->addWidget(mark);
        row->addSpacing(10);
    }
    page_title_ = new QLabel(Words::tr("Dashboard"), bar);
    page_title_->setObjectName(QStringLiteral("page_title"));
    title_colour(page_title_);
    set_font(page_title_, 24, true);
    row->addWidget(page_title_);
    row->addSpacing(20);
    row->addStretch(1);
    quick_status_ = new QLabel(Words::tr("Zelvio \u2022 Ready"), bar);
    quick_status_->setObjectName(QStringLiteral("quick_status"));
    quick_status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text_colour(quick_status_, QUICK_STATUS_COLOR);
    row->addWidget(quick_status_);
    row->addSpacing(28);
    return bar;
}

void Tallyforge::_bind_shortcuts() {
    // Every shortcut is an action of the menu, which names its keys; its button ends the
    // top bar.
    auto* row = static_cast<QHBoxLayout*>(quick_status_->parentWidget()->layout());
    row->addWidget(build_main_menu(*this));
    row->addSpacing(24);
}

void Tallyforge::_set_active_nav(const QString& key) {
    for (auto& [nav_key, button] : nav_buttons_) nav_look(button, nav_key == key);
}

QFrame* Tallyforge::_clear_page() {
    if (page_frame_) {
        // The page may be the sender of the click that switches away from it, so it goes
        // once that click has been handled; it leaves the window at once. Line-item rows,
        // which never start a page switch, go first: a long invoice then leaves quickly.
        if (invoice_page_) invoice_page_->_clear_items();
        page_frame_->hide();
        page_frame_->setParent(nullptr);
        page_frame_->deleteLater();
    }
    invoice_page_ = nullptr;
    settings_page_ = nullptr;
    auto* frame = new QFrame(content_);
    frame->setObjectName(QStringLiteral("page_frame"));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    content_->layout()->addWidget(frame);
    static_cast<QVBoxLayout*>(content_->layout())->setStretchFactor(frame, 1);
    page_frame_ = frame;
    return frame;
}

QFrame* Tallyforge::_switch_page(const QString& key, const QString& title, const QString& status) {
    current_page_ = key;
    page_title_->setText(title);
    quick_status_->setText(status);
    _set_active_nav(key);
    return _clear_page();
}

namespace {
template <typename Page>
Page* place_page(QFrame* frame, Tallyforge& window) {
    auto* page = new Page(window, frame);
    static_cast<QGridLayout*>(frame->layout())->addWidget(page, 0, 0);
    return page;
}
}  // namespace

void Tallyforge::show_dashboard() {
    // Shared books say where they are; this computer's file keeps the usual line.
    const std::string server = database::shared_books_name();
    QFrame* frame = _switch_page(QStringLiteral("dashboard"), Words::tr("Dashboard"),
                                 server.empty() ? Words::tr("Zelvio \u2022 Business overview")
                                                : Words::tr("Shared books \u2022 %1")
                                                      .arg(QString::fromStdString(server)));
    place_page<DashboardPage>(frame, *this);
}

void Tallyforge::show_history() {
    QFrame* frame =
        _switch_page(QStringLiteral("history"), Words::tr("Invoice History"),
                     Words::tr("Search, edit, duplicate, export, or mark paid"));
    place_page<HistoryPage>(frame, *this);
}

void Tallyforge::show_settings() {
    QFrame* frame =
        _switch_page(QStringLiteral("settings"), Words::tr("Settings"),
                     Words::tr("Business profile, branding, defaults, and backups"));
    settings_page_ = place_page<SettingsPage>(frame, *this);
}

InvoicePage& Tallyforge::show_invoice_page() {
    QFrame* frame = _switch_page(QStringLiteral("invoice"), Words::tr("Invoice Workspace"),
                                 Words::tr("Ctrl+S to save \u2022 Zelvio"));
    invoice_page_ = place_page<InvoicePage>(frame, *this);
    return *invoice_page_;
}

void Tallyforge::new_invoice() {
    InvoicePage& page = show_invoice_page();
    page.new_invoice();
    page.focus_first_field();  // not left on a sidebar entry that the page switch hid
}

void Tallyforge::load_invoice(std::int64_t invoice_id) {
    StoredInvoiceWithItems stored;
    try {
        stored = database::get_invoice(invoice_id);
    } catch (const std::exception& e) {
        dialogs_.error(this, Words::tr("Open failed"), QString::fromStdString(e.what()));
        return;
    }
    InvoicePage& page = show_invoice_page();
    page.load_invoice(stored);
    page.focus_first_field();  // not left on a sidebar entry or a list that went away
}

void Tallyforge::books_switched() {
    std::optional<SettingsRecord> settings;
    try {
        settings = database::load_settings();
    } catch (const std::exception&) {
        // The books were read a moment ago; the dashboard reports what fails now.
    }
    apply_stored_contrast();
    set_appearance_mode(settings ? settings->theme : std::string("system"));
    live_lists_->follow_book();  // the other desks' changes now come from these books
    show_dashboard();
}

bool Tallyforge::leave_page() {
    // Save goes on only when the save succeeded; Cancel (or closing the box) stays.
    const auto ask = [this](const QString& text, const auto& save) {
        switch (dialogs_.save_question(this, Words::tr("Unsaved changes"), text)) {
            case SaveChoice::save:
                return save();
            case SaveChoice::discard:
                return true;
            case SaveChoice::cancel:
                break;
        }
        return false;
    };
    if (InvoicePage* page = invoice_page(); page && page->has_unsaved_changes()) {
        const QString number = page->form_values().invoice_number.trimmed();
        return ask(number.isEmpty() ? Words::tr("Save changes to this invoice?")
                                    : Words::tr("Save changes to invoice %1?").arg(number),
                   [page] { return page->save_invoice(true); });
    }
    if (settings_page_ && current_page_ == QLatin1String("settings") &&
        settings_page_->has_unsaved_edits())
        return ask(Words::tr("Save changes to the settings?"),
                   [this] { return settings_page_->save_unsaved_edits(); });
    return true;
}

void Tallyforge::closeEvent(QCloseEvent* event) {
    if (session_ending_) {
        keep_unsaved_work();  // what was typed since the session's request is kept too
        event->accept();
        return;
    }
    if (leave_page()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void Tallyforge::keep_unsaved_work() {
    session_ending_ = true;
    InvoicePage* page = invoice_page();
    if (!page || !page->has_unsaved_changes()) return;
    try {
        write_draft(draft_of(*page));
    } catch (const std::exception&) {
        // Nobody may be asked while the session ends; the work is lost as it was before.
    }
}

void Tallyforge::offer_draft() {
    const std::optional<InvoiceDraft> draft = read_draft();
    if (!draft) {
        remove_draft();  // an unreadable one would only be offered again and again
        return;
    }
    // A draft of other books waits until those books are open.
    if (draft->books != database::shared_books_name()) return;
    const QString number = draft->values.invoice_number.trimmed();
    const bool open = dialogs_.question(
        this, Words::tr("Unsaved invoice"),
        Words::tr("The invoice %1 was not saved when the desktop session ended.\n\n"
                       "Open it to go on with it? (No discards it.)")
            .arg(number.isEmpty() ? Words::tr("without a number") : number));
    remove_draft();
    if (!open) return;
    InvoicePage& page = show_invoice_page();
    open_draft(page, *draft);
    page.focus_first_field();
}

InvoicePage* Tallyforge::invoice_page() const {
    return current_page_ == QLatin1String("invoice") ? invoice_page_.data() : nullptr;
}

QString Tallyforge::page_title() const { return page_title_->text(); }
QString Tallyforge::quick_status() const { return quick_status_->text(); }
void Tallyforge::set_quick_status(const QString& text) { quick_status_->setText(text); }

}  // namespace tallyforge::app
