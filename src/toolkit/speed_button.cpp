/*
 * Lets sibling buttons meet in one exclusive QButtonGroup, found on their parent by a name built
 * from the group number, and sends clicks to onClick through RunHandler.
 */
#include "toolkit/speed_button.h"

#include <QButtonGroup>

#include "toolkit/handler_guard.h"

namespace {

QButtonGroup* GroupOf(QWidget* parent, int groupIndex) {
  const QString name = QStringLiteral("speedButtonGroup%1").arg(groupIndex);
  auto* group = parent->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
  if (group == nullptr) {
    group = new QButtonGroup(parent);
    group->setObjectName(name);
    group->setExclusive(true);
  }
  return group;
}

}  // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onClick) {
      RunHandler([this] { onClick(this); });
    }
  });
}

void TSpeedButton::SetGroupIndex(int groupIndex) {
  // The old group is left first because the new number leads to another group; with 0 or less the
  // button joins none and needs no parent.
  if (QButtonGroup* old = group()) {
    old->removeButton(this);
  }
  groupIndex_ = groupIndex;
  setCheckable(groupIndex > 0);
  if (groupIndex > 0) {
    GroupOf(parentWidget(), groupIndex)->addButton(this);
  }
}
