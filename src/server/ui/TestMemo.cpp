/*
 * Builds a bench with one button per developer test and shows what the tests return. A click goes
 * to Wykonaj, which copies the fields into a TPolaTestu, runs the test on that copy and then
 * writes the results back to the memos. The tests therefore exchange data with the form through
 * the structure, not through the widgets. Other code can reach the form through the global
 * OTestMemo and add lines with Dopisz.
 */
#include "server/ui/TestMemo.h"

#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/Shots.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TOTestMemo *OTestMemo = nullptr;

namespace {

QPlainTextEdit *memo(const QString &name, QWidget *parent)
{
    // The name is also the initial text, so a new Memo2 holds the word "Memo2" until something
    // replaces it, and a test run before that receives it as input.
    auto *m = new QPlainTextEdit(name, parent);
    m->setObjectName(name);
    m->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

QLineEdit *edit(const QString &name, const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

} // namespace

TOTestMemo::TOTestMemo(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OTestMemo"));
    setWindowTitle(QStringLiteral("OTestMemo"));
    resize(1040, 660);
    OTestMemo = this;

    // A default-constructed structure gives the starting texts of Edit2 to Edit6; only the log
    // folder in Edit1 is worked out here, from the program folder.
    const TPolaTestu domyslne;
    Memo1 = memo(QStringLiteral("Memo1"), this);
    Memo2 = memo(QStringLiteral("Memo2"), this);
    Memo3 = memo(QStringLiteral("Memo3"), this);
    Edit1 = edit(QStringLiteral("Edit1"), velmo::programPath(QStringLiteral("LogiRamek/")), this);
    Edit2 = edit(QStringLiteral("Edit2"), domyslne.Edit2, this);
    Edit3 = edit(QStringLiteral("Edit3"), domyslne.Edit3, this);
    Edit4 = edit(QStringLiteral("Edit4"), domyslne.Edit4, this);
    Edit5 = edit(QStringLiteral("Edit5"), domyslne.Edit5, this);
    Edit6 = edit(QStringLiteral("Edit6"), domyslne.Edit6, this);

    auto *pola = new QFormLayout;
    pola->setLabelAlignment(Qt::AlignRight);
    pola->addRow(QStringLiteral("Katalog logów:"), Edit1);
    pola->addRow(QStringLiteral("Liczba / tekst:"), Edit2);
    pola->addRow(QStringLiteral("Typ magazynu:"), Edit3);
    pola->addRow(QStringLiteral("Nazwa / maska:"), Edit4);
    pola->addRow(QStringLiteral("NRGLOBAL:"), Edit5);
    pola->addRow(QStringLiteral("Znacznik:"), Edit6);

    auto *testy = new QGroupBox(QStringLiteral("Testy"), this);
    auto *siatka = new QGridLayout(testy);
    siatka->setSpacing(4);
    int i = 0;
    for (const TTestDeweloperski &t : velmo::testyDeweloperskie()) {
        auto *b = new QPushButton(t.przycisk, testy);
        b->setObjectName(t.przycisk);
        b->setToolTip(t.opis);
        b->setAutoDefault(false);
        // The caption is captured by value, because t refers to a list element and the click comes
        // long after the loop. The same caption is the key by which Wykonaj finds the test.
        connect(b, &QPushButton::clicked, this, [this, name = t.przycisk] { Wykonaj(name); });
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Four buttons to a row: the sixth has i = 5 and lands in row 1, column 1, counted from 0.
        siatka->addWidget(b, i / 4, i % 4);
        Przyciski << b;
        ++i;
    }

    // equal columns: the longest caption sets every button's width
    int szerokosc = 0;
    for (QPushButton *b : std::as_const(Przyciski))
        szerokosc = std::max(szerokosc, b->sizeHint().width());
    for (QPushButton *b : std::as_const(Przyciski))
        b->setMinimumWidth(szerokosc);

    auto *lewa = new QVBoxLayout;
    lewa->addLayout(pola);
    lewa->addWidget(testy);
    lewa->addWidget(new QLabel(QStringLiteral("Memo2 (treść, nazwy plików):"), this));
    lewa->addWidget(Memo2, 1);
    lewa->addWidget(new QLabel(QStringLiteral("Memo3 (porównanie):"), this));
    lewa->addWidget(Memo3, 1);

    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    // Stretch 0 here and 1 for the right column: extra width goes to Memo1.
    l->addLayout(lewa, 0);
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(new QLabel(QStringLiteral("Memo1 (wyniki testów i zrzuty danych):"), this));
    prawa->addWidget(Memo1, 1);
    l->addLayout(prawa, 1);
}

TOTestMemo::~TOTestMemo()
{
    // Clears the global only if it still points here. When a second form has been built, as for a
    // picture, the global belongs to that one and must survive the end of the first.
    if (OTestMemo == this)
        OTestMemo = nullptr;
}

void TOTestMemo::Dopisz(const QString &linia)
{
    Memo1->appendPlainText(linia);
}

bool TOTestMemo::Wykonaj(const QString &przycisk)
{
    // A click handled while a test is waiting would start a second test inside the first; it is
    // turned away with false and changes nothing. Every path past this point must reach the reset
    // at the end, or the buttons would stay dead.
    if (m_zajety)
        return false;
    m_zajety = true;
    TPolaTestu p;
    p.Edit1 = Edit1->text();
    p.Edit2 = Edit2->text();
    p.Edit3 = Edit3->text();
    p.Edit4 = Edit4->text();
    p.Edit5 = Edit5->text();
    p.Edit6 = Edit6->text();
    p.Memo2 = Memo2->toPlainText();
    const QString przed = p.Memo2;
    velmo::ui().setBusyCursor(true);
    const bool jest = velmo::wykonajTestDeweloperski(przycisk, p);
    velmo::ui().setBusyCursor(false);
    // Clearing comes before the new lines are added, so they survive it; lines that Dopisz added
    // during the test do not.
    if (p.WyczyscMemo1)
        Memo1->clear();
    for (const QString &l : p.Memo1)
        Memo1->appendPlainText(l);
    // Written only if the test changed it, which keeps the cursor, the undo history and anything
    // typed into Memo2 meanwhile.
    if (p.Memo2 != przed)
        Memo2->setPlainText(p.Memo2);
    // An empty list means no comparison result, and the previous text stays.
    if (!p.Memo3.isEmpty())
        Memo3->setPlainText(p.Memo3.join(QLatin1Char('\n')));
    m_zajety = false;
    return jest;
}

namespace velmo {

void registerTestMemoShots()
{
    registerShot(QStringLiteral("TOTestMemo"), [] {
        auto *w = new TOTestMemo();
        // Removes the initial text "Memo1", so that the picture starts with test output. Memo2 and
        // Memo3 are set after the runs, which makes their content independent of what the tests
        // left there.
        w->Memo1->clear();
        w->Wykonaj(QStringLiteral("Button1"));
        w->Wykonaj(QStringLiteral("Button6"));
        w->Wykonaj(QStringLiteral("Button7"));
        w->Memo2->setPlainText(QStringLiteral("Testowy_1.txt\nTestowy_2.txt"));
        w->Memo3->clear();
        return w;
    });
}

} // namespace velmo
