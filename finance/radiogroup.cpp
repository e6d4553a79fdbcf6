/*
 * A group box whose radio buttons share one exclusive button group, laid out in a two-column grid.
 * Each item goes in column 0, its companion widget beside it in column 1, and an optional
 * sub-caption on its own row below.
 */
#include "finance/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace tvx {

RadioGroup::RadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
  group_->setExclusive(true);
  grid_->setContentsMargins(6, title.isEmpty() ? 6 : 14, 6, 6);
  grid_->setVerticalSpacing(4);
  grid_->setColumnStretch(1, 1);
  connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::addItem(const QString& caption, QWidget* beside, const QString& subCaption,
                        const QString& subCaptionName) {
  // Ids equal positions in buttons_, so the button group's checked id is also the item index.
  const int id = count();
  auto* b = new QRadioButton(caption, this);
  b->setAccessibleName(QString(caption).remove('&'));
  group_->addButton(b, id);
  grid_->addWidget(b, nextRow_, 0);
  if (beside) grid_->addWidget(beside, nextRow_, 1);
  // nextRow_ counts grid rows and runs ahead of count() once any item has a sub-caption.
  ++nextRow_;
  QLabel* sub = nullptr;
  if (!subCaption.isEmpty()) {
    sub = new QLabel(subCaption, this);
    sub->setObjectName(subCaptionName);
    sub->setContentsMargins(20, 0, 0, 0);
    grid_->addWidget(sub, nextRow_++, 0);
  }
  buttons_.push_back(b);
  // Items without a sub-caption store nullptr, which keeps this list parallel to buttons_.
  subCaptions_.push_back(sub);
  return id;
}

int RadioGroup::index() const { return group_->checkedId(); }

void RadioGroup::setIndex(int i) {
  // setChecked does not emit idClicked, so itemClicked stays silent. An index out of range changes
  // nothing.
  if (i >= 0 && i < count()) button(i)->setChecked(true);
}

QString RadioGroup::caption(int i) const { return button(i)->text().remove('&'); }

}  // namespace tvx
