// The main window's shell: start-up order, sidebar, top bar, the page switch and the
// application-wide shortcuts.
#include "app/tallyforge.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/brand_mark.h"
#include "app/dashboard_page.h"
#include "app/dialogs.h"
#include "app/history_page.h"
#include "app/invoice_page.h"
#include "app/live_lists.h"
#include "app/palette.h"
#include "app/window_behaviour.h"
#include "app/window_style.h"
#include "app/settings_page.h"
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
const std::vector<NavEntry>& nav_entries() {
    static const std::vector<NavEntry> entries = {
        {"dashboard", QString(QChar(0x25A6)) + "  Dashboard"},
        {"invoice", QStringLiteral("+  New Invoice")},
        {"history", QString(QChar(0x2261)) + "  Invoice History"},
        {"settings", QString(QChar(0x2699)) + "  Settings"},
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
    set_appearance_mode(settings ? settings->theme : std::string("system"));

    setWindowTitle(QStringLiteral("Zelvio Tallyforge"));
    resize(1440, 920);
    setMinimumSize(1180, 760);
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
            if (key == QLatin1String("dashboard")) show_dashboard();
            else if (key == QLatin1String("invoice")) new_invoice();
            else if (key == QLatin1String("history")) show_history();
            else show_settings();
        });
    }
    column->addStretch(1);

    auto* product = text_label(QStringLiteral("A Zelvio product"), sidebar, "#B8C6D1", 11, false);
    product->setContentsMargins(16, 8, 16, 2);
    column->addWidget(product);
    auto* version =
        text_label(QStringLiteral("Version ") + QString::fromLatin1(app_paths::VERSION.data(),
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
    page_title_ = new QLabel(QStringLiteral("Dashboard"), bar);
    page_title_->setObjectName(QStringLiteral("page_title"));
    title_colour(page_title_);
    set_font(page_title_, 24, true);
    row->addWidget(page_title_);
    row->addSpacing(20);
    row->addStretch(1);
    quick_status_ = new QLabel(QStringLiteral("Zelvio \u2022 Ready"), bar);
    quick_status_->setObjectName(QStringLiteral("quick_status"));
    quick_status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text_colour(quick_status_, QUICK_STATUS_COLOR);
    row->addWidget(quick_status_);
    row->addSpacing(28);
    return bar;
}

void Tallyforge::_bind_shortcuts() {
    const auto bind = [this](const char* keys, auto slot) {
        auto* shortcut = new QShortcut(QKeySequence(QLatin1String(keys)), this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    bind("Ctrl+N", [this] { new_invoice(); });
    bind("Ctrl+S", [this] { _save_shortcut(); });
    bind("Ctrl+F", [this] { show_history(); });
    bind("Ctrl+I", [this] {
        if (current_page_ != QLatin1String("invoice")) return;
        if (InvoicePage* page = invoice_page()) page->issue_invoice();
    });
}

void Tallyforge::_save_shortcut() {
    if (current_page_ != QLatin1String("invoice")) return;
    if (InvoicePage* page = invoice_page()) page->save_invoice(false);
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
    QFrame* frame = _switch_page(QStringLiteral("dashboard"), QStringLiteral("Dashboard"),
                                 server.empty() ? QStringLiteral("Zelvio \u2022 Business overview")
                                                : QStringLiteral("Shared books \u2022 %1")
                                                      .arg(QString::fromStdString(server)));
    place_page<DashboardPage>(frame, *this);
}

void Tallyforge::show_history() {
    QFrame* frame =
        _switch_page(QStringLiteral("history"), QStringLiteral("Invoice History"),
                     QStringLiteral("Search, edit, duplicate, export, or mark paid"));
    place_page<HistoryPage>(frame, *this);
}

void Tallyforge::show_settings() {
    QFrame* frame =
        _switch_page(QStringLiteral("settings"), QStringLiteral("Settings"),
                     QStringLiteral("Business profile, branding, defaults, and backups"));
    place_page<SettingsPage>(frame, *this);
}

InvoicePage& Tallyforge::show_invoice_page() {
    QFrame* frame = _switch_page(QStringLiteral("invoice"), QStringLiteral("Invoice Workspace"),
                                 QStringLiteral("Ctrl+S to save \u2022 Zelvio"));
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
        dialogs_.error(this, QStringLiteral("Open failed"), QString::fromStdString(e.what()));
        return;
    }
    show_invoice_page().load_invoice(stored);
}

void Tallyforge::books_switched() {
    std::optional<SettingsRecord> settings;
    try {
        settings = database::load_settings();
    } catch (const std::exception&) {
        // The books were read a moment ago; the dashboard reports what fails now.
    }
    set_appearance_mode(settings ? settings->theme : std::string("system"));
    live_lists_->follow_book();  // the other desks' changes now come from these books
    show_dashboard();
}

InvoicePage* Tallyforge::invoice_page() const {
    return current_page_ == QLatin1String("invoice") ? invoice_page_.data() : nullptr;
}

QString Tallyforge::page_title() const { return page_title_->text(); }
QString Tallyforge::quick_status() const { return quick_status_->text(); }
void Tallyforge::set_quick_status(const QString& text) { quick_status_->setText(text); }

}  // namespace tallyforge::app
