// The settings page: the business profile and invoice defaults, the default business
// logo, and the data tools (backup, restore, open the data and exports folders).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <filesystem>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tallyforge::app {

class Tallyforge;

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(Tallyforge& window, QWidget* parent = nullptr);

    // Checks the two numbers, stores the form, applies the theme at once. Quiet: without the
    // box that confirms success. False when nothing was stored (the error box shown).
    bool save_app_settings(bool quiet = false);
    // The default logo on the form; stored only by save_app_settings.
    void choose_logo();
    void remove_settings_logo();
    void _update_settings_logo_preview();
    QString logo_path() const { return logo_path_; }

    // Stores the "E-invoicing" card's fields; they are checked when an e-invoice is made.
    bool save_einvoice_settings(bool quiet = false);

    // True when a card that can be saved holds edits made since it was loaded or saved.
    bool has_unsaved_edits() const;
    // Quietly saves every card with unsaved edits; false when one of them failed.
    bool save_unsaved_edits();

    void backup_db();
    // A successful restore shows the dashboard, which replaces this page.
    void restore_db();
    // Creates the folder when missing, then asks the desktop to show it.
    void open_folder(const std::filesystem::path& folder);

private:
    void _build_profile_card(QGridLayout* column);
    void _build_einvoice_card(QGridLayout* column, int row);
    void _build_data_card(QGridLayout* column, int row);
    // A caption in `column` and the control, named `name`, in the column after it.
    template <typename Control>
    Control* _labelled(QGridLayout* grid, const QString& label, const char* name, int row,
                       int column, int height);
    QLineEdit* _entry(QGridLayout* grid, const QString& label, const char* name, int row, int column);
    QPlainTextEdit* _text_box(QGridLayout* grid, const QString& label, const char* name, int row,
                              int column);
    QWidget* _build_logo_area(QWidget* parent);
    // The data and exports buttons: the folder function may itself fail to create it.
    void _open_folder_of(std::filesystem::path (*folder)());
    // What each saving card holds, compared with what it held when loaded or saved.
    QStringList _profile_texts() const;
    QStringList _einvoice_texts() const;

    Tallyforge& window_;
    // A store that cannot be read is reported once per page, not once per card.
    bool load_failure_shown_ = false;
    QString logo_path_;
    QLineEdit* business_name_ = nullptr;
    QLineEdit* business_phone_ = nullptr;
    QLineEdit* business_email_ = nullptr;
    QLineEdit* website_ = nullptr;
    QLineEdit* default_tax_rate_ = nullptr;
    QLineEdit* default_due_days_ = nullptr;
    QLineEdit* currency_symbol_ = nullptr;
    QComboBox* theme_ = nullptr;
    QPlainTextEdit* settings_address_ = nullptr;
    QPlainTextEdit* settings_terms_ = nullptr;
    QLabel* settings_logo_preview_ = nullptr;
    // The e-invoicing fields in the order of EINVOICE_SETTING_KEYS.
    std::array<QLineEdit*, 14> einvoice_fields_{};
    // The cards' texts as loaded or last saved; nothing for a card that could not be read
    // (it cannot be saved, so it has nothing unsaved).
    std::optional<QStringList> profile_saved_;
    std::optional<QStringList> einvoice_saved_;
};

}  // namespace tallyforge::app
