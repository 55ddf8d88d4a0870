// The settings page and its data tools.
#include "app/settings_page.h"

#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "app/amount_check.h"
#include "app/books_card.h"
#include "app/contrast_card.h"
#include "app/dialogs.h"
#include "app/documents_card.h"
#include "app/export_actions.h"
#include "app/field_helpers.h"
#include "app/language_card.h"
#include "app/logo_import.h"
#include "app/long_work.h"
#include "app/numbering_card.h"
#include "app/page_layout.h"
#include "app/palette.h"
#include "app/stored_words.h"
#include "app/tallyforge.h"
#include "app/window_behaviour.h"
#include "app/window_language.h"
#include "app/window_words.h"
#include "core/app_paths.h"
#include "core/database.h"
#include "core/einvoice_store.h"
#include "core/errors.h"
#include "core/invoice_rules.h"
#include "core/window_word.h"
#include "exporters/common.h"
#include "exporters/einvoice_codes.h"

namespace tallyforge::app {
namespace {

// The stored themes, shown in the window's language.
constexpr const char* THEME_KIND = "theme";
// THEMES and THEME_KIND are always passed together to add_word_items, shown_word and stored_word.
// The combo's items, the text it starts on and the text saved therefore all come from this one
// list of three words.
constexpr std::array<std::string_view, 3> THEMES = {WINDOW_WORD("Words", "system", "theme"),
                                                    WINDOW_WORD("Words", "light", "theme"),
                                                    WINDOW_WORD("Words", "dark", "theme")};

QString qtext(const std::string& text) { return QString::fromStdString(text); }
// Paths go through path::string(), so the text shown in dialogs and given to QUrl is the path's
// narrow form.
QString qtext(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
// A folder that cannot be made or opened is named in words; any other failure keeps its
// own text.
QString error_text(const std::exception& e) { return file_failure_text(e, QString()); }

// A due period as the store keeps it: a whole number of days, cut toward zero. A number
// too large to be held as one is refused like any other text that is no due period.
std::int64_t whole_days(double days) {
    // Just under the largest std::int64_t (about 9.22e18), so any value that passes can be cast.
    // NaN also fails the `<` test and is refused. For example, 1e19 gives the error, 30.9 gives
    // 30, and -0.5 gives 0.
    constexpr double limit = 9.2e18;
    if (!(days < limit))
        throw UserError(Words::tr("Default due days must contain a valid number.").toStdString());
    return static_cast<std::int64_t>(std::trunc(days));
}

// A caption's 16-pixel left pad and a control's 16-pixel right pad frame each caption/control
// pair. The matching 7-pixel top and bottom pads keep both halves of a row level.
constexpr QMargins LABEL_PADDING{16, 7, 8, 7};
constexpr QMargins CONTROL_PADDING{0, 7, 16, 7};

}  // namespace

// Cards go in rows 0 to 7, and the stretch on row 8 keeps them packed at the top. The profile card
// must be built before the e-invoicing card, because it sets load_failure_shown_, which the
// e-invoicing card reads so that a failed load shows only one error box.
SettingsPage::SettingsPage(Tallyforge& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("settings_page"));
    QGridLayout* column = scrolling_page(this);
    _build_profile_card(column);
    _build_einvoice_card(column, 1);
    add_padded(column, new NumberingCard(window_, this), 2, 0, {0, 0, 0, 12});
    add_padded(column, new DocumentsCard(window_, this), 3, 0, {0, 0, 0, 12});
    add_padded(column, new BooksCard(window_, this), 4, 0, {0, 0, 0, 12});
    add_padded(column, new ContrastCard(window_, this), 5, 0, {0, 0, 0, 12});
    add_padded(column, new LanguageCard(window_, this), 6, 0, {0, 0, 0, 12});
    _build_data_card(column, 7);
    column->setRowStretch(8, 1);
}

// The caption goes in `column` and the control in `column + 1`, so each call fills two grid
// columns. The control takes `name` as its object name and gets its accessible name from the
// caption.
template <typename Control>
Control* SettingsPage::_labelled(QGridLayout* grid, const QString& label, const char* name, int row,
                                 int column, int height) {
    auto* caption = new QLabel(label, this);
    label_colour(caption);
    // Captions of tall controls sit at their top, the others beside their middle.
    const Qt::Alignment beside = height > 36 ? Qt::AlignTop : Qt::AlignVCenter;
    add_padded(grid, caption, row, column, LABEL_PADDING, Qt::AlignLeft | beside);
    auto* control = new Control(this);
    control->setObjectName(QString::fromLatin1(name));
    name_by_label(caption, control);
    control->setFixedHeight(height);
    add_padded(grid, control, row, column + 1, CONTROL_PADDING);
    return control;
}

QLineEdit* SettingsPage::_entry(QGridLayout* grid, const QString& label, const char* name, int row,
                                int column) {
    // At 36 pixels an entry is not "tall", so its caption is centred beside it.
    return _labelled<QLineEdit>(grid, label, name, row, column, 36);
}

QPlainTextEdit* SettingsPage::_text_box(QGridLayout* grid, const QString& label, const char* name,
                                        int row, int column) {
    auto* box = _labelled<QPlainTextEdit>(grid, label, name, row, column, 80);
    // Without this, Tab would type a tab character into the address or terms, and keyboard users
    // could not leave the box.
    box->setTabChangesFocus(true);
    return box;
}

// If the stored settings cannot be read, the card is still built empty, but its save button stays
// disabled and profile_saved_ stays unset. has_unsaved_edits and save_unsaved_edits then never
// treat the profile as changed.
void SettingsPage::_build_profile_card(QGridLayout* column) {
    std::optional<SettingsRecord> settings;
    bool loaded = true;
    try {
        settings = database::load_settings();
    } catch (const std::exception& e) {
        loaded = false;
        load_failure_shown_ = true;
        window_.dialogs().error(&window_, Words::tr("Cannot load settings"), error_text(e));
    }

    QFrame* panel = nullptr;
    QGridLayout* grid = card_panel(this, "profile_card", &panel);
    // The grid has two caption/control pairs per row (columns 0/1 and 2/3). Only the control
    // columns grow with the window.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The heading spans all four columns.
    add_padded(grid, card_heading(Words::tr("Business profile and invoice defaults"), panel), 0, 0,
               {16, 16, 16, 10}, Qt::AlignLeft, 4);

    business_name_ = _entry(grid, Words::tr("Business name"), "settings_business_name", 1, 0);
    business_phone_ = _entry(grid, Words::tr("Phone"), "settings_business_phone", 1, 2);
    business_email_ = _entry(grid, Words::tr("Email"), "settings_business_email", 2, 0);
    website_ = _entry(grid, Words::tr("Website"), "settings_website", 2, 2);
    default_tax_rate_ = _entry(grid, Words::tr("Default tax %"), "settings_default_tax_rate", 3, 0);
    default_due_days_ = _entry(grid, Words::tr("Default due days"), "settings_default_due_days", 3, 2);
    // Both numeric fields are named here as save_app_settings later names them to read_amount.
    watch_amount(default_tax_rate_, "Default tax rate");
    watch_amount(default_due_days_, "Default due days");
    currency_symbol_ = _entry(grid, Words::tr("Currency symbol"), "settings_currency_symbol", 4, 0);

    theme_ = _labelled<QComboBox>(grid, Words::tr("Theme"), "settings_theme", 4, 2, 36);
    // Editable so the theme can be typed, but NoInsert keeps typed text from being added as a new
    // item.
    theme_->setEditable(true);
    theme_->setInsertPolicy(QComboBox::NoInsert);
    add_word_items(theme_, THEMES, THEME_KIND);

    settings_address_ = _text_box(grid, Words::tr("Address"), "settings_address", 5, 0);
    settings_terms_ = _text_box(grid, Words::tr("Default payment terms"), "settings_terms", 5, 2);

    auto* logo_caption = new QLabel(Words::tr("Business logo"), panel);
    label_colour(logo_caption);
    add_padded(grid, logo_caption, 6, 0, LABEL_PADDING, Qt::AlignLeft | Qt::AlignTop);
    // The logo area spans columns 1 to 3, beside its own caption in column 0.
    add_padded(grid, _build_logo_area(panel), 6, 1, CONTROL_PADDING, Qt::AlignLeft, 3);

    auto* save = card_button(Words::tr("Save settings"), "save_settings", panel);
    primary_button(save);
    connect(save, &QPushButton::clicked, this, [this] { save_app_settings(); });
    // The button spans the whole row and sits at its right edge.
    add_padded(grid, save, 7, 0, {16, 8, 16, 16}, Qt::AlignRight, 4);

    // The form starts from the stored values; numbers in their plain text ("0.0", "30").
    if (settings) {
        business_name_->setText(qtext(settings->business_name));
        business_phone_->setText(qtext(settings->business_phone));
        business_email_->setText(qtext(settings->business_email));
        website_->setText(qtext(settings->website));
        // The logo has no field of its own: its path lives only in logo_path_, which is also part
        // of _profile_texts.
        logo_path_ = qtext(settings->logo_path);
        default_tax_rate_->setText(qtext(exporters::plain_number_text(settings->default_tax_rate)));
        default_due_days_->setText(QString::number(settings->default_due_days));
        currency_symbol_->setText(qtext(settings->currency_symbol));
        theme_->setCurrentText(shown_word(THEMES, THEME_KIND, qtext(settings->theme)));
        set_text(settings_address_, qtext(settings->business_address));
        set_text(settings_terms_, qtext(settings->payment_terms));
    } else {
        // Without stored settings the theme box shows nothing rather than its first item, which
        // could look like a stored choice.
        theme_->setEditText(QString());
    }
    // Called after the fields are filled, so the preview shows the stored logo, or NO_LOGO_TEXT
    // when there is no path.
    _update_settings_logo_preview();
    // A profile that could not be read is not overwritten with an empty form.
    save->setEnabled(loaded);
    // The snapshot is taken only after every field is filled. Taken earlier, the loaded values
    // themselves would count as unsaved edits.
    if (loaded) profile_saved_ = _profile_texts();

    add_padded(column, panel, 0, 0, {0, 0, 0, 12});
}

// The row holds a fixed 100×78 preview, a column of two 120-pixel buttons, and a 390-pixel hint.
// The fixed sizes keep the row the same width whatever logo or language is shown.
QWidget* SettingsPage::_build_logo_area(QWidget* parent) {
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("settings_logo_area"));
    auto* line = new QHBoxLayout(area);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);

    // The label starts with the no-logo text; _update_settings_logo_preview replaces it once
    // logo_path_ is known.
    settings_logo_preview_ = new QLabel(Words::tr(NO_LOGO_TEXT), area);
    settings_logo_preview_->setAccessibleName(Words::tr("Business logo preview"));
    settings_logo_preview_->setObjectName(QStringLiteral("settings_logo_preview"));
    settings_logo_preview_->setFixedSize(100, 78);
    settings_logo_preview_->setAlignment(Qt::AlignCenter);
    settings_logo_preview_->setWordWrap(true);
    preview_box(settings_logo_preview_);
    line->addWidget(settings_logo_preview_, 0, Qt::AlignTop);
    line->addSpacing(12);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(5);
    auto* choose = card_button(Words::tr("Choose logo"), "choose_logo", area);
    choose->setFixedWidth(120);
    secondary_button(choose);
    connect(choose, &QPushButton::clicked, this, &SettingsPage::choose_logo);
    buttons->addWidget(choose, 0, Qt::AlignLeft);
    auto* remove = card_button(Words::tr("Remove logo"), "remove_settings_logo", area);
    remove->setFixedWidth(120);
    danger_outline_button(remove);
    connect(remove, &QPushButton::clicked, this, &SettingsPage::remove_settings_logo);
    buttons->addWidget(remove, 0, Qt::AlignLeft);
    buttons->addStretch(1);
    line->addLayout(buttons);
    line->addSpacing(18);

    auto* hint = new QLabel(Words::tr("Printed on PDF and Excel invoices. The ZV logo remains "
                                           "separate as the software brand and signature."),
                            area);
    hint->setWordWrap(true);
    hint->setFixedWidth(390);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint_colour(hint);
    line->addWidget(hint, 0, Qt::AlignTop);
    return area;
}

void SettingsPage::_build_data_card(QGridLayout* column, int row) {
    QFrame* panel = nullptr;
    QGridLayout* grid = card_panel(this, "data_card", &panel);
    grid->setColumnStretch(0, 1);

    add_padded(grid, card_heading(Words::tr("Data safety and folders"), panel), 0, 0, {16, 16, 16, 6},
               Qt::AlignLeft, 4);
    auto* hint = new QLabel(Words::tr("Backups preserve the complete SQLite database, including "
                                           "invoices, customers, and settings."),
                            panel);
    hint->setWordWrap(true);
    label_colour(hint);
    add_padded(grid, hint, 1, 0, {16, 0, 16, 12}, {}, 4);

    struct Tool {
        const char* text;
        const char* name;
        std::function<void()> run;
    };
    // The texts are only marked for translation here and are translated when each button is made.
    // The folder tools pass app_paths functions instead of paths, so a failure to work out a path
    // is reported by _open_folder_of under the same title as a failure to open it.
    const Tool tools[] = {
        {QT_TRANSLATE_NOOP("Words", "Back up database"), "backup_db", [this] { backup_db(); }},
        {QT_TRANSLATE_NOOP("Words", "Restore database"), "restore_db", [this] { restore_db(); }},
        {QT_TRANSLATE_NOOP("Words", "Open data folder"), "open_data_folder",
         [this] { _open_folder_of(&app_paths::app_data_dir); }},
        {QT_TRANSLATE_NOOP("Words", "Open exports folder"), "open_exports_folder",
         [this] { _open_folder_of(&app_paths::exports_dir); }},
    };
    // The count 4 matches the four tools. The first button's left pad and the last button's right
    // pad are 16, and the inner pads are 5. For example, i = 0 gives {16, 0, 5, 16} and i = 3
    // gives {5, 0, 16, 16}, so the row lines up with the card's 16-pixel edges.
    for (int i = 0; i < 4; ++i) {
        const Tool& tool = tools[i];
        auto* button = card_button(Words::tr(tool.text), tool.name, panel);
        secondary_button(button);
        connect(button, &QPushButton::clicked, this, tool.run);
        add_padded(grid, button, 2, i, {i == 0 ? 16 : 5, 0, i == 3 ? 16 : 5, 16});
    }
    column->addWidget(panel, row, 0);
}

// Both numbers are read before anything is written, so one invalid entry stops the whole save with
// an "Invalid settings" box. `quiet` only suppresses the success box; error boxes are shown either
// way. The result tells save_unsaved_edits whether to continue.
bool SettingsPage::save_app_settings(bool quiet) {
    Dialogs& dialogs = window_.dialogs();
    double tax_rate = 0.0;
    std::int64_t due_days = 0;
    try {
        tax_rate = read_amount(default_tax_rate_->text(), "Default tax rate");
        // Due days are read as an amount and then cut to whole days, so "30.7" is stored as 30 and
        // "1e19" is refused.
        due_days = whole_days(read_amount(default_due_days_->text(), "Default due days"));
    } catch (const UserError& e) {
        dialogs.error(this, Words::tr("Invalid settings"), error_text(e));
        return false;
    }
    // The symbol is kept exactly as typed; only an empty entry falls back.
    const QString symbol = currency_symbol_->text();
    // The theme is stored as its stored word, not as the text shown in the window's language.
    const QString theme = stored_word(THEMES, THEME_KIND, theme_->currentText());

    database::SettingsInput values;
    values["business_name"] = business_name_->text().toStdString();
    values["business_address"] = get_text(settings_address_).toStdString();
    values["business_phone"] = business_phone_->text().toStdString();
    values["business_email"] = business_email_->text().toStdString();
    values["website"] = website_->text().toStdString();
    values["logo_path"] = logo_path_.toStdString();
    values["default_tax_rate"] = tax_rate;
    values["default_due_days"] = due_days;
    // For example, an empty field saves "$", while " € " is saved with its spaces.
    values["currency_symbol"] = symbol.isEmpty() ? std::string("$") : symbol.toStdString();
    values["payment_terms"] = get_text(settings_terms_).toStdString();
    values["theme"] = theme.toStdString();
    try {
        database::save_settings(values);
    } catch (const std::exception& e) {
        dialogs.error(this, Words::tr("Cannot save settings"), error_text(e));
        return false;
    }
    // The snapshot is retaken only after the store accepts the values, so a failed save still
    // counts as unsaved.
    profile_saved_ = _profile_texts();
    set_appearance_mode(theme.toStdString());
    if (!quiet)
        dialogs.information(this, Words::tr("Settings saved"),
                            Words::tr("Business profile, branding, and defaults were saved."));
    return true;
}

// The order must stay fixed, because snapshots are compared as whole lists. The theme is compared
// by its shown text, so a language change between snapshots would count as an edit.
QStringList SettingsPage::_profile_texts() const {
    return {business_name_->text(),
            business_phone_->text(),
            business_email_->text(),
            website_->text(),
            default_tax_rate_->text(),
            default_due_days_->text(),
            currency_symbol_->text(),
            theme_->currentText(),
            get_text(settings_address_),
            get_text(settings_terms_),
            logo_path_};
}

QStringList SettingsPage::_einvoice_texts() const {
    QStringList texts;
    // Follows the order of einvoice_fields_, which the card fills in EINVOICE_SETTING_KEYS order.
    for (const QLineEdit* field : einvoice_fields_) texts << field->text();
    return texts;
}

// A card whose load failed has no snapshot, and its fields never count as edited.
bool SettingsPage::has_unsaved_edits() const {
    return (profile_saved_ && *profile_saved_ != _profile_texts()) ||
           (einvoice_saved_ && *einvoice_saved_ != _einvoice_texts());
}

// Only a card whose texts differ from its snapshot is saved, the profile first. The first save
// that fails stops the rest, so a rejected profile leaves the e-invoicing edits unsaved. Saves run
// quietly, but their error boxes still show.
bool SettingsPage::save_unsaved_edits() {
    if (profile_saved_ && *profile_saved_ != _profile_texts() && !save_app_settings(true))
        return false;
    if (einvoice_saved_ && *einvoice_saved_ != _einvoice_texts() && !save_einvoice_settings(true))
        return false;
    return true;
}

void SettingsPage::choose_logo() {
    // The preview is refreshed only when choose_business_logo reports a choice; otherwise
    // logo_path_ and the preview stay as they were.
    if (choose_business_logo(window_.dialogs(), this, Words::tr("Choose default business logo"),
                             logo_path_))
        _update_settings_logo_preview();
}

void SettingsPage::remove_settings_logo() {
    // Only the form changes: the stored profile keeps its logo until "Save settings".
    // has_unsaved_edits sees the cleared path because logo_path_ is part of _profile_texts.
    logo_path_.clear();
    _update_settings_logo_preview();
}

void SettingsPage::_update_settings_logo_preview() {
    // The guard lets this run safely before _build_logo_area has made the preview label.
    if (settings_logo_preview_) preview_logo(settings_logo_preview_, logo_path_);
}

// Every exception in this block, whether from the dialogs, the backups folder or the copy, ends in
// one "Backup failed" box. An empty path means the save dialog was cancelled, and a cancelled copy
// ends without any box.
void SettingsPage::backup_db() {
    Dialogs& dialogs = window_.dialogs();
    try {
        FileRequest request;
        request.title = Words::tr("Back up invoice database");
        request.start_folder = qtext(app_paths::backups_dir());
        // The yyyyMMdd-HHmmss stamp gives each backup made in a different second its own proposed
        // name.
        request.proposed_name =
            QStringLiteral("ZV-Invoice-Backup-%1.db")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        request.default_extension = QStringLiteral(".db");
        request.filters = {{Words::tr("SQLite database"), {QStringLiteral("*.db")}}};
        const QString path = dialogs.save_file(this, request);
        if (path.isEmpty()) return;
        const std::filesystem::path destination(path.toStdString());
        if (run_long_work(this, {Words::tr("Back up database"), Words::tr("Backing up the database…")},
                          [&destination](const ProgressCallback& progress) {
                              database::backup_database(destination, progress);
                          }) == WorkOutcome::cancelled)
            return;
        dialogs.information(this, Words::tr("Backup complete"),
                            Words::tr("Backup saved to:\n") + path);
    } catch (const std::exception& e) {
        dialogs.error(this, Words::tr("Backup failed"), error_text(e));
    }
}

// The user must pick a file and confirm before anything is replaced. Picking nothing, answering
// no, or cancelling the work returns without a box and without leaving the page. Only a restore
// that completes reaches show_dashboard.
void SettingsPage::restore_db() {
    Dialogs& dialogs = window_.dialogs();
    try {
        FileRequest request;
        request.title = Words::tr("Restore invoice database");
        request.start_folder = qtext(app_paths::backups_dir());
        request.filters = {{Words::tr("SQLite database"), {QStringLiteral("*.db")}},
                           {Words::tr("All files"), {QStringLiteral("*.*")}}};
        const QString path = dialogs.open_file(this, request);
        if (path.isEmpty()) return;
        if (!dialogs.question(this, Words::tr("Restore database"),
                              Words::tr("This will replace the current local database. Continue?")))
            return;
        const std::filesystem::path source(path.toStdString());
        if (run_long_work(this, {Words::tr("Restore database"), Words::tr("Restoring the database…")},
                          [&source](const ProgressCallback& progress) {
                              database::restore_database(source, progress);
                          }) == WorkOutcome::cancelled)
            return;
        dialogs.information(this, Words::tr("Restore complete"),
                            Words::tr("The database was restored successfully."));
    } catch (const std::exception& e) {
        dialogs.error(this, Words::tr("Restore failed"), error_text(e));
        return;
    }
    // The dashboard replaces this page; nothing of it is touched afterwards.
    window_.show_dashboard();
}

// The folder is created first, so a folder that does not exist yet can still be opened. A failure
// to create it is shown and stops here. A file manager that cannot be started gets its own message
// naming the folder.
void SettingsPage::open_folder(const std::filesystem::path& folder) {
    const QString title = Words::tr("Cannot open folder");
    try {
        std::filesystem::create_directories(folder);
    } catch (const std::exception& e) {
        window_.dialogs().error(this, title, error_text(e));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(qtext(folder)))) {
        window_.dialogs().error(this, title,
                                Words::tr("The file manager could not be started for:\n") +
                                    qtext(folder));
    }
}

// Working out the path can itself throw; that failure is shown under the same "Cannot open folder"
// title, and open_folder is not called.
void SettingsPage::_open_folder_of(std::filesystem::path (*folder)()) {
    std::filesystem::path path;
    try {
        path = folder();
    } catch (const std::exception& e) {
        window_.dialogs().error(this, Words::tr("Cannot open folder"), error_text(e));
        return;
    }
    open_folder(path);
}

// ---------------------------------------------------------------------------------------
// E-invoicing card: the seller's data that e-invoices need beyond the business profile.

void SettingsPage::_build_einvoice_card(QGridLayout* column, int row) {
    // The fields follow EINVOICE_SETTING_KEYS index for index. Captions, object names, loading and
    // saving all rely on that shared order. If loading fails, the card stays empty with its save
    // button disabled and einvoice_saved_ unset.
    QFrame* panel = nullptr;
    QGridLayout* grid = card_panel(this, "einvoice_card", &panel);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    add_padded(grid, card_heading(Words::tr("E-invoicing"), panel), 0, 0, {16, 16, 16, 6},
               Qt::AlignLeft, 4);
    // The hint tells the user that nothing here is checked on save; the save function below stores
    // each text as typed.
    auto* hint = new QLabel(Words::tr("Used by e-invoices (XRechnung, Peppol, Factur-X). Each is "
                                           "checked when an e-invoice is made."),
                            panel);
    hint->setWordWrap(true);
    label_colour(hint);
    add_padded(grid, hint, 1, 0, {16, 0, 16, 6}, {}, 4);

    // Captions and placeholders, in the order of EINVOICE_SETTING_KEYS.
    const std::pair<const char*, const char*> fields[] = {
        {QT_TRANSLATE_NOOP("Words", "Street"), ""},
        {QT_TRANSLATE_NOOP("Words", "Post code"), ""},
        {QT_TRANSLATE_NOOP("Words", "City"), ""},
        {QT_TRANSLATE_NOOP("Words", "Country code"), "DE"},
        {QT_TRANSLATE_NOOP("Words", "VAT identifier"), "DE123456789"},
        {QT_TRANSLATE_NOOP("Words", "Tax number"),
         QT_TRANSLATE_NOOP("Words", "with a VAT identifier, optional")},
        {QT_TRANSLATE_NOOP("Words", "Electronic address"), "invoices@example.com"},
        {QT_TRANSLATE_NOOP("Words", "Address scheme"),
         QT_TRANSLATE_NOOP("Words", "EM (e-mail, not for Peppol) or 0088, 9930 \u2026")},
        {QT_TRANSLATE_NOOP("Words", "Contact name"), ""},
        {QT_TRANSLATE_NOOP("Words", "Contact phone"), ""},
        {QT_TRANSLATE_NOOP("Words", "Contact e-mail"), ""},
        {"IBAN", ""},
        {"BIC", QT_TRANSLATE_NOOP("Words", "optional")},
        {QT_TRANSLATE_NOOP("Words", "Currency code"),
         QT_TRANSLATE_NOOP("Words", "ISO 4217, such as EUR")},
    };
    // Two fields per row, starting at row 2: row = 2 + i / 2 and column = (i % 2) * 2. For
    // example, i = 5 lands in row 4, column 2. The fourteen captions fill rows 2 to 8, which
    // leaves row 9 for the save button.
    for (std::size_t i = 0; i < einvoice_fields_.size(); ++i) {
        // Each field's object name is "settings_" followed by its key's name.
        const std::string name = "settings_" + std::string(EINVOICE_SETTING_KEYS[i].name);
        QLineEdit* field = _entry(grid, Words::tr(fields[i].first), name.c_str(),
                                  2 + static_cast<int>(i / 2), static_cast<int>(i % 2) * 2);
        field->setPlaceholderText(Words::tr(fields[i].second));
        einvoice_fields_[i] = field;
    }
    // Peppol has no e-mail scheme: say which schemes it takes where the scheme is typed.
    const auto scheme_key =
        std::find_if(EINVOICE_SETTING_KEYS.begin(), EINVOICE_SETTING_KEYS.end(),
                     [](const auto& key) { return key.name == "seller_endpoint_scheme"; });
    // The scheme key's position in EINVOICE_SETTING_KEYS is also its field's index in
    // einvoice_fields_.
    QLineEdit* scheme =
        einvoice_fields_[static_cast<std::size_t>(scheme_key - EINVOICE_SETTING_KEYS.begin())];
    scheme->setToolTip(QString::fromUtf8(exporters::PEPPOL_SCHEME_HELP));
    // The tooltip text is reused as the accessible description, so screen readers get the same
    // scheme help.
    scheme->setAccessibleDescription(scheme->toolTip());

    auto* save = card_button(Words::tr("Save e-invoicing settings"), "save_einvoice_settings", panel);
    primary_button(save);
    connect(save, &QPushButton::clicked, this, [this] { save_einvoice_settings(); });
    add_padded(grid, save, 9, 0, {16, 8, 16, 16}, Qt::AlignRight, 4);

    try {
        EinvoiceSettings stored = database::load_einvoice_settings();
        // Without a code of its own, the currency code is proposed from the symbol.
        if (stored.currency_code.empty())
            stored.currency_code = proposed_currency_code(currency_symbol_of(database::load_settings()));
        for (std::size_t i = 0; i < einvoice_fields_.size(); ++i)
            einvoice_fields_[i]->setText(qtext(stored.*(EINVOICE_SETTING_KEYS[i].field)));
        // The snapshot includes a proposed currency code, so a code proposed here counts as saved
        // until the user changes it.
        einvoice_saved_ = _einvoice_texts();
    } catch (const std::exception& e) {
        save->setEnabled(false);  // what could not be read is not overwritten with blanks
        // If the profile card already reported a load failure, no second box is shown.
        if (!load_failure_shown_)
            window_.dialogs().error(&window_, Words::tr("Cannot load settings"), error_text(e));
        load_failure_shown_ = true;
    }
    add_padded(column, panel, row, 0, {0, 0, 0, 12});
}

// Every field is copied through its key's member pointer in EINVOICE_SETTING_KEYS, with no check
// of its content. As with the profile, `quiet` hides only the success box, and the snapshot moves
// only after the store accepts the values.
bool SettingsPage::save_einvoice_settings(bool quiet) {
    EinvoiceSettings settings;
    for (std::size_t i = 0; i < einvoice_fields_.size(); ++i)
        settings.*(EINVOICE_SETTING_KEYS[i].field) = einvoice_fields_[i]->text().toStdString();
    try {
        database::save_einvoice_settings(settings);
    } catch (const std::exception& e) {
        window_.dialogs().error(this, Words::tr("Cannot save settings"), error_text(e));
        return false;
    }
    einvoice_saved_ = _einvoice_texts();
    if (!quiet)
        window_.dialogs().information(this, Words::tr("Settings saved"),
                                      Words::tr("The e-invoicing settings were saved."));
    return true;
}

}  // namespace tallyforge::app
