// The section "Discounts and charges before tax" of the workspace's summary: each entry an
// allowance (discount before tax) or a charge, with its amount or percent, reason, reason
// code and the VAT group it belongs to. What an e-invoice can carry, unlike the discount after
// tax beside the totals.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/vat_lines.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tallyforge::app {

class AllowancesSection : public QWidget {
    Q_OBJECT
public:
    // `on_change` runs after every edit, addition and removal (not after set_entries()).
    AllowancesSection(QWidget* parent, std::function<void()> on_change);
    ~AllowancesSection() override;

    // The entries as typed: an amount or percent that is no number counts as not given.
    std::vector<AllowanceCharge> entries() const;
    void set_entries(const std::vector<AllowanceCharge>& entries);
    // The sentence for the first amount, percent or rate typed that is no number.
    void check_numbers() const;

    // Each entry's fields in order, then the add button.
    std::vector<QWidget*> focus_chain() const;
    // A new empty entry, its first field focused.
    void add_entry();

    struct Entry;

private:
    Entry& _append(const AllowanceCharge& entry);
    void _remove(Entry* entry);
    void _renumber();
    void _changed();

    std::function<void()> on_change_;
    QPushButton* add_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    std::vector<std::unique_ptr<Entry>> entries_;
    bool filling_ = false;
};

}  // namespace tallyforge::app
