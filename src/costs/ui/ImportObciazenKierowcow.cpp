/*
 * Takes driver charges from a CSV file into the table it is given, for one month and year picked
 * in the dialog. Choosing a file loads its lines into the logic object and then shows the sample
 * line at the starting row. The user can try each column against that line before importing.
 * Settings are not stored: they are gathered from the controls at each test and at the import, so
 * what was tested and what is imported follow the same reading of the controls.
 */
#include "costs/ui/ImportObciazenKierowcow.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "costs/EdycjaObciazenKierowcowLogika.h"
#include "platform/UiServices.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// One decoded field: its caption, the object name of its column box and the column offered at the
// start.
struct TObciazeniaPoleCsv
{
    const char *etykieta;
    // Begins with a one-letter prefix that utworzKontrolki() cuts off to name the test button and
    // the result box.
    const char *nazwa; // of the column box
    int kolumna;       // the default column
};
// Row i builds eKolumna[i], which Ustawienia() reads back through kImie, kNazwisko and the others,
// so the rows must stand in the order of those constants. In another order, a caption would stand
// beside the column of a different field.
constexpr TObciazeniaPoleCsv kObciazeniaPolaCsv[TOImportKosztowKierowcy::kLiczbaPol] = {
        {"Imię", "eImie", 1},   {"Nazwisko", "eNazwisko", 2},       {"Temat", "eTemat", 3},
        {"Kwota", "eKwota", 4}, {"Obciążający", "eObciazajacy", 5}, {"Uwagi", "eUwagi", 6},
};

QLabel *obciazeniaEtykieta(const QString &tekst, QWidget *parent)
{
    auto *l = new QLabel(tekst, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

} // namespace

// Keeps a reference to the table, which must outlive the dialog. The folder goes to the logic
// object and is not used here otherwise.
TOImportKosztowKierowcy::TOImportKosztowKierowcy(QWidget *parent, TOBXML_KierowcyKoszty &tabela,
                                                 const QString &folderTabel)
    : QDialog(parent)
    , m_tabela(tabela)
    , m_logika(folderTabel)
{
    setObjectName(QStringLiteral("TOImportKosztowKierowcy"));
    setWindowTitle(QStringLiteral("Import obciążeń z pliku CSV"));
    setModal(true);
    utworzKontrolki();
}

TOImportKosztowKierowcy::~TOImportKosztowKierowcy() = default;

// Builds the controls from top to bottom and connects the buttons at the end. Only the buttons
// start anything; a changed column, separator or starting row has no effect until one of them is
// pressed.
void TOImportKosztowKierowcy::utworzKontrolki()
{
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);

    auto *plik = new QGridLayout;
    plik->setHorizontalSpacing(8);
    plik->setVerticalSpacing(6);
    ePlik = new QLineEdit(this);
    ePlik->setObjectName(QStringLiteral("ePlik"));
    ePlik->setReadOnly(true);
    bWybierz = velmo::dialogButton(QStringLiteral("Wybierz"), this);
    seWierszPoczatkowy = new QSpinBox(this);
    seWierszPoczatkowy->setObjectName(QStringLiteral("seWierszPoczatkowy"));
    seWierszPoczatkowy->setRange(1, 100);
    seWierszPoczatkowy->setValue(1);
    seWierszPoczatkowy->setMinimumWidth(70);
    bAktualizuj = velmo::dialogButton(QStringLiteral("Aktualizuj"), this);
    ePodglad = new QLineEdit(this);
    ePodglad->setObjectName(QStringLiteral("ePodglad"));
    ePodglad->setReadOnly(true);
    plik->addWidget(obciazeniaEtykieta(QStringLiteral("Plik"), this), 0, 0);
    plik->addWidget(ePlik, 0, 1, 1, 2);
    plik->addWidget(bWybierz, 0, 3);
    plik->addWidget(obciazeniaEtykieta(QStringLiteral("Wiersz początkowy"), this), 1, 0);
    plik->addWidget(seWierszPoczatkowy, 1, 1);
    plik->addWidget(bAktualizuj, 1, 3);
    plik->addWidget(obciazeniaEtykieta(QStringLiteral("Podgląd"), this), 2, 0);
    plik->addWidget(ePodglad, 2, 1, 1, 3);
    plik->setColumnStretch(2, 1);
    lay->addLayout(plik);

    gbDekodowanie = new QGroupBox(QStringLiteral("Dekodowanie kolumn"), this);
    auto *g = new QGridLayout(gbDekodowanie);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    eSeparator = new QLineEdit(QStringLiteral(";"), gbDekodowanie);
    eSeparator->setObjectName(QStringLiteral("eSeparator"));
    eZnacznik = new QLineEdit(gbDekodowanie);
    eZnacznik->setObjectName(QStringLiteral("eZnacznik"));
    // Both hold one character at most and may be left empty, so the logic has to accept an empty
    // text.
    for (QLineEdit *e : {eSeparator, eZnacznik}) {
        e->setMaxLength(1);
        e->setFixedWidth(40);
        e->setAlignment(Qt::AlignCenter);
    }
    auto *znaki = new QHBoxLayout;
    znaki->setSpacing(8);
    znaki->addWidget(obciazeniaEtykieta(QStringLiteral("Separator pól"), gbDekodowanie));
    znaki->addWidget(eSeparator);
    znaki->addSpacing(20);
    znaki->addWidget(obciazeniaEtykieta(QStringLiteral("Znacznik tekstu"), gbDekodowanie));
    znaki->addWidget(eZnacznik);
    znaki->addStretch(1);
    g->addLayout(znaki, 0, 0, 1, 4);
    g->addWidget(obciazeniaEtykieta(QStringLiteral("Kolumna"), gbDekodowanie), 1, 1);
    g->addWidget(obciazeniaEtykieta(QStringLiteral("Wynik testu"), gbDekodowanie), 1, 3);
    // Grid rows 0 and 1 hold the separator line and the headings, so field i stands in row i + 2;
    // "Kwota", field 3, is in row 5.
    for (int i = 0; i < kLiczbaPol; ++i) {
        const TObciazeniaPoleCsv &p = kObciazeniaPolaCsv[i];
        eKolumna[i] = new QLineEdit(QString::number(p.kolumna), gbDekodowanie);
        eKolumna[i]->setObjectName(QString::fromLatin1(p.nazwa));
        eKolumna[i]->setFixedWidth(50);
        eKolumna[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bTest[i] = new QPushButton(QStringLiteral("Test"), gbDekodowanie);
        // Skips the first letter of the name: "eKwota" gives "bTestKwota" here and "eWynikKwota"
        // for the result box.
        bTest[i]->setObjectName(QStringLiteral("bTest") + QString::fromLatin1(p.nazwa + 1));
        eWynik[i] = new QLineEdit(gbDekodowanie);
        eWynik[i]->setObjectName(QStringLiteral("eWynik") + QString::fromLatin1(p.nazwa + 1));
        eWynik[i]->setReadOnly(true);
        eWynik[i]->setMinimumWidth(220);
        g->addWidget(obciazeniaEtykieta(QString::fromUtf8(p.etykieta), gbDekodowanie), i + 2, 0);
        g->addWidget(eKolumna[i], i + 2, 1);
        g->addWidget(bTest[i], i + 2, 2);
        g->addWidget(eWynik[i], i + 2, 3);
        // `i` is captured by value, so each button keeps its own field number after the loop has
        // moved on.
        connect(bTest[i], &QPushButton::clicked, this, [this, i] { bTestClick(i); });
    }
    g->setColumnStretch(3, 1);
    lay->addWidget(gbDekodowanie);

    auto *okres = new QHBoxLayout;
    okres->setSpacing(8);
    cbMiesiac = new QComboBox(this);
    cbMiesiac->setObjectName(QStringLiteral("cbMiesiac"));
    cbMiesiac->addItems(NazwyMiesiecyObciazen());
    // No month is chosen at first, so the user has to pick one; a forgotten choice does not
    // quietly file the charges under the first month.
    cbMiesiac->setCurrentIndex(-1);
    cbMiesiac->setMinimumWidth(140);
    seRok = new QSpinBox(this);
    seRok->setObjectName(QStringLiteral("seRok"));
    seRok->setRange(1900, 2999);
    seRok->setValue(QDate::currentDate().year());
    seRok->setMinimumWidth(80);
    okres->addWidget(obciazeniaEtykieta(QStringLiteral("Miesiąc"), this));
    okres->addWidget(cbMiesiac);
    okres->addSpacing(20);
    okres->addWidget(obciazeniaEtykieta(QStringLiteral("Rok"), this));
    okres->addWidget(seRok);
    okres->addStretch(1);
    lay->addLayout(okres);

    lay->addStretch(1);
    bImportuj = velmo::dialogButton(QStringLiteral("Importuj"), this, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    lay->addLayout(velmo::buttonRow({bImportuj, bAnuluj}));

    connect(bWybierz, &QPushButton::clicked, this, [this] { bWybierzClick(); });
    connect(bAktualizuj, &QPushButton::clicked, this, [this] { bAktualizujClick(); });
    connect(bImportuj, &QPushButton::clicked, this, [this] { bImportujClick(); });
    connect(bAnuluj, &QPushButton::clicked, this, [this] { bAnulujClick(); });

    Robocze::UstawGradientyFormy(this);
    // The height is asked for after all the controls are in the layout, so that it fits them.
    resize(600, sizeHint().height());
}

// Collects the settings as they stand in the controls. Column texts go through the same
// NumerKolumny() as in bTestClick(), so a test and the import agree on the column.
TImportObciazenKierowcow::TUstawienia TOImportKosztowKierowcy::Ustawienia() const
{
    TImportObciazenKierowcow::TUstawienia u;
    u.Separator = eSeparator->text();
    u.Znacznik = eZnacznik->text();
    const auto nr = [this](int pole) {
        return TImportObciazenKierowcow::NumerKolumny(eKolumna[pole]->text());
    };
    u.Kolumny.Imie = nr(kImie);
    u.Kolumny.Nazwisko = nr(kNazwisko);
    u.Kolumny.Temat = nr(kTemat);
    u.Kolumny.Kwota = nr(kKwota);
    u.Kolumny.Obciazajacy = nr(kObciazajacy);
    u.Kolumny.Uwagi = nr(kUwagi);
    // Turns the list position into a month number: the first entry gives 1, and no choice, index
    // -1, gives 0.
    u.Miesiac = cbMiesiac->currentIndex() + 1;
    u.Rok = seRok->value();
    return u;
}

void TOImportKosztowKierowcy::bWybierzClick()
{
    const QString plik = velmo::ui().chooseOpenFile(QStringLiteral("Wybierz"),
                                                    QStringLiteral("Pliki csv (*.csv)"));
    // An empty name means the choice was cancelled; the file loaded before then stays in use.
    if (!plik.isEmpty())
        WczytajPlik(plik);
}

// Shows the name before reading, and the name stays there after a failure as well.
// bImportujClick() passes this shown text to the logic, so the lines held there must belong to it.
// After a successful read the sample line is refreshed too.
void TOImportKosztowKierowcy::WczytajPlik(const QString &plik)
{
    ePlik->setText(plik);
    QString blad;
    if (!m_logika.WczytajPlik(plik, blad)) {
        // the name shown stands for no lines: nothing of an earlier file is imported under it
        m_logika.UstawLinie({});
        velmo::ui().showMessage(blad, QStringLiteral("Błąd otwarcia pliku"));
        return;
    }
    bAktualizujClick();
}

void TOImportKosztowKierowcy::bAktualizujClick()
{
    // Takes over a number that is still being typed, so that value() returns what the user sees in
    // the box.
    seWierszPoczatkowy->interpretText();
    if (m_logika.Aktualizuj(seWierszPoczatkowy->value()))
        ePodglad->setText(m_logika.LiniaWzorcowa());
}

// Decodes one field of the sample line and shows the result beside it; the invoice of charges
// itself, the table, is not touched. A field number out of range is ignored, because it indexes
// the control arrays.
void TOImportKosztowKierowcy::bTestClick(int pole)
{
    if (pole < 0 || pole >= kLiczbaPol)
        return;
    const int kolumna = TImportObciazenKierowcow::NumerKolumny(eKolumna[pole]->text());
    eWynik[pole]->setText(m_logika.TestPola(kolumna, Ustawienia()));
    // Puts the cursor at the start so that a long result shows its beginning, not its end.
    eWynik[pole]->setCursorPosition(0);
}

// With no file or no month the dialog stays open, so the user can fill in what is missing and try
// again. Any other result closes it as accepted. This is the one place where the dialog hands the
// table to the logic, so cancelling leaves the table as it was.
void TOImportKosztowKierowcy::bImportujClick()
{
    using W = TImportObciazenKierowcow::TWynik;
    const W w = m_logika.Importuj(ePlik->text(), Ustawienia(), m_tabela);
    if (w == W::BrakPliku || w == W::BrakMiesiaca)
        return;
    accept();
}

void TOImportKosztowKierowcy::bAnulujClick()
{
    reject();
}
