/*
 * Keeps a list of text lines in a read-only, fixed-width memo, whose text is the only store: lines
 * are joined with newlines going in and split again coming out. The first instance takes the
 * global pointer and gives it up when destroyed.
 */
#include "fleet/ui/TestMemo2.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TOTestMemo2 *OTestMemo2 = nullptr;

TOTestMemo2::TOTestMemo2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OTestMemo2"));
    setWindowTitle(QStringLiteral("Lista"));
    resize(420, 520);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l->addWidget(Memo1);
    if (!OTestMemo2)
        OTestMemo2 = this;
}

TOTestMemo2::~TOTestMemo2()
{
    if (OTestMemo2 == this)
        OTestMemo2 = nullptr;
}

void TOTestMemo2::Wyczysc()
{
    Memo1->clear();
}

void TOTestMemo2::Dodaj(const QString &linia)
{
    Memo1->appendPlainText(linia);
}

void TOTestMemo2::Ustaw(const QStringList &linie)
{
    Memo1->setPlainText(linie.join(QLatin1Char('\n')));
}

QStringList TOTestMemo2::Linie() const
{
    const QString t = Memo1->toPlainText();
    // Splitting an empty text would give one empty line, so it is caught here and gives an empty
    // list.
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}
