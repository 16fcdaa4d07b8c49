/*
 * Builds the modal chooser window in code and keeps the name field in step with the list. Each way
 * of picking a list entry ends in ListBox1Click, which copies its text into Edit1. "OK" and a
 * double click in the list set Zaakceptowano before they accept, while closing the window or
 * double-clicking a non-empty name field leaves it false. Names go in through UstawNazwy before
 * the window is shown, because showEvent looks up the preset name among them.
 */
#include "server/ui/WyborSzablonuAS.h"

#include "core/ui/GradientPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TOWyborSzablonuAS::TOWyborSzablonuAS(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TOWyborSzablonuAS"));
    setWindowTitle(QStringLiteral("Wybór szablonu logowania"));
    setModal(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new velmo::GradientPanel(this);
    outer->addWidget(panel);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(14, 12, 14, 12);
    lay->setSpacing(6);

    auto *listLabel = new QLabel(QStringLiteral("Dostępne szablony:"), panel);
    ListBox1 = new QListWidget(panel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSortingEnabled(true);
    ListBox1->setMinimumHeight(150);
    listLabel->setBuddy(ListBox1);
    auto *nameLabel = new QLabel(QStringLiteral("Szablon:"), panel);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(40);
    Edit1->installEventFilter(this);
    nameLabel->setBuddy(Edit1);
    CheckBox1 = new QCheckBox(
            QStringLiteral("Nie pokazuj więcej okna logowania, aż do zmiany szablonu"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = new QPushButton(QStringLiteral("OK"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setMinimumWidth(90);

    lay->addWidget(listLabel);
    lay->addWidget(ListBox1, 1);
    auto *nameRow = new QHBoxLayout();
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(Edit1, 1);
    lay->addLayout(nameRow);
    lay->addWidget(CheckBox1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    lay->addSpacing(4);
    lay->addLayout(buttons);

    // Both signals are needed: a changed current item covers the keyboard, while a click on the
    // entry that is already current changes nothing there, yet must bring its name back after the
    // field was edited.
    connect(ListBox1, &QListWidget::itemClicked, this, &TOWyborSzablonuAS::ListBox1Click);
    connect(ListBox1, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { ListBox1Click(item); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TOWyborSzablonuAS::ListBox1DblClick);
    connect(Button1, &QPushButton::clicked, this, &TOWyborSzablonuAS::Button1Click);
    resize(420, 320);
}

void TOWyborSzablonuAS::UstawNazwy(const QStringList &names)
{
    ListBox1->clear();
    ListBox1->addItems(names);
}

void TOWyborSzablonuAS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reset at every showing, so that an acceptance from an earlier run cannot be read as the
    // result of this one.
    Zaakceptowano = false;
    // the preset name stays selected in the list when it is one of them
    const auto found = ListBox1->findItems(Edit1->text(), Qt::MatchFixedString);
    if (!found.isEmpty()) {
        // MatchFixedString ignores case, and setCurrentItem fires currentItemChanged, which
        // overwrites Edit1 with the list's spelling. With "abc" preset and "ABC" in the list, the
        // entry is selected and the field still reads "abc".
        const QString keep = Edit1->text();
        ListBox1->setCurrentItem(found.first());
        Edit1->setText(keep);
    }
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

bool TOWyborSzablonuAS::eventFilter(QObject *watched, QEvent *event)
{
    // a double click in the name closes without accepting (the caller then ends the start)
    if (watched == Edit1 && event->type() == QEvent::MouseButtonDblClick
        && !Edit1->text().isEmpty()) {
        // Zaakceptowano stays false on this path. Returning true swallows the event, so the field
        // does not select a word; an empty field gets the normal handling.
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TOWyborSzablonuAS::ListBox1Click(QListWidgetItem *item)
{
    // The item is null when the list has no current entry; the typed name then stays.
    if (item)
        Edit1->setText(item->text());
}

void TOWyborSzablonuAS::ListBox1DblClick(QListWidgetItem *item)
{
    // The name and the flag are set before accept(), which ends the modal run after which the
    // caller reads them.
    ListBox1Click(item);
    Zaakceptowano = true;
    accept();
}

void TOWyborSzablonuAS::Button1Click()
{
    Zaakceptowano = true;
    accept();
}
