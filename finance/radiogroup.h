#pragma once
// A radio group as the module windows use it: a box of exclusive items, each
// optionally with a widget beside it (the entry field the item labels) and a
// second caption line under it ("Rate (APR) (%) :" under "Annual Interest").
#include <QGroupBox>
#include <QString>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QRadioButton;

namespace tvx {

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit RadioGroup(const QString& title = {}, QWidget* parent = nullptr);

  // Adds an item; returns its index. `beside` is reparented into the group.
  int addItem(const QString& caption, QWidget* beside = nullptr, const QString& subCaption = {},
              const QString& subCaptionName = {});

  int index() const;     // -1 when nothing is chosen
  void setIndex(int i);  // chooses an item without signalling
  int count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* button(int i) const { return buttons_.at(static_cast<size_t>(i)); }
  QString caption(int i) const;  // item caption without "&"
  QLabel* subCaption(int i) const { return subCaptions_.at(static_cast<size_t>(i)); }

 signals:
  // The user chose an item (click or keyboard).
  void itemClicked(int index);

 private:
  QButtonGroup* group_;
  QGridLayout* grid_;
  std::vector<QRadioButton*> buttons_;
  std::vector<QLabel*> subCaptions_;
  int nextRow_ = 0;
};

}  // namespace tvx
