// Pours blocks of known height onto pages of a fixed content size: blocks that belong together move to the
// next page as one, and a table repeats its headings on every page it reaches.
#pragma once

#include <QRectF>

#include <functional>
#include <vector>

class QPainter;

namespace corvantis {

struct report_block {
    double height = 0.0;
    // Draws into area, whose height is the block's and whose width is the page's content width.
    std::function<void(QPainter&, const QRectF& area)> draw;
};

struct placed_block {
    double top = 0.0;
    report_block block;
};

using report_page = std::vector<placed_block>;

class page_flow {
  public:
    page_flow(double width, double height);

    double width() const { return width_; }
    double height() const { return height_; }

    void add(report_block block) { keep_together({std::move(block)}); }
    // Puts the blocks on the current page if all fit, otherwise all on a new one. A group taller than a
    // page starts a page of its own and runs off its foot rather than being lost.
    void keep_together(std::vector<report_block> blocks);
    // Vertical space between blocks; none is left at the top of a page.
    void space(double points);
    void new_page();

    // Rows pour over as many pages as they need. The first page shows heading, every later one
    // continued_heading; each shows the column headings, and none shows them without a row under them.
    void table(report_block heading, report_block continued_heading, report_block columns,
               std::vector<report_block> rows);

    std::vector<report_page> finish();

  private:
    bool fits(double height) const { return cursor_ + height <= height_; }
    void place(report_block block);

    double width_;
    double height_;
    double cursor_ = 0.0;
    std::vector<report_page> pages_;
};

} // namespace corvantis
