// Column headings that stay in view: while a long table of widgets is scrolled past its
// headings, a copy of them is pinned to the top of the scrolling view.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class QWidget;

namespace tallyforge::app {

class StickyHeadings : public QObject {
    Q_OBJECT
public:
    // `table` holds `headings` in its top row and lies (at any depth) in `area`'s content;
    // the copy lives as long as the table.
    StickyHeadings(QScrollArea* area, QWidget* table, const std::vector<QLabel*>& headings);
    ~StickyHeadings() override;

    // The pinned copy, shown only while the headings are scrolled away.
    QFrame* band() const { return band_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _place();

    QScrollArea* area_;
    QWidget* table_;
    std::vector<QLabel*> headings_;
    std::vector<QLabel*> copies_;
    QPointer<QFrame> band_;
};

}  // namespace tallyforge::app
