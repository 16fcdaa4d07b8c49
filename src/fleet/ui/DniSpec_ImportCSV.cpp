/*
 * Collects the settings of a CSV import, lets the user try them on one sample line and then starts
 * the import into the table it was given. PlikClick and UaktualnijClick bring a line of the file
 * into ePrzyklad, and TestClick decodes one field of that line with the settings currently in the
 * controls. Ustawienia and UstawUstawienia translate between the controls and
 * TUstawieniaImportuDni, which is the only form in which the settings reach the logic class. The
 * parsing and the import itself are done by TDniSpecImportCSVLogika.
 */
#include "fleet/ui/DniSpec_ImportCSV.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "fleet/DniSpecLogika.h"
#include "platform/UiServices.h"
#include "reporting/ui/output/OknoParKolorow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmo;
using namespace dnispec;

namespace {

QLabel *dniSpecImpEtykieta(const QString &tekst, QWidget *parent)
{
    auto *l = new QLabel(tekst, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit *dniSpecImpKolumna(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaximumWidth(44);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLineEdit *dniSpecImpWynik(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setMinimumWidth(200);
    return e;
}

} // namespace

// The table is kept by reference, so it has to outlive the dialog.
TODniSpec_ImportCSV::TODniSpec_ImportCSV(TOBXML_DzienSpec &tabela, QWidget *parent,
                                         const QString &plikUstawien)
    : QDialog(parent)
    , m_tabela(tabela)
    , m_plikUstawien(plikUstawien.isEmpty() ? TUstawieniaImportuDni::Plik() : plikUstawien)
{
    setObjectName(QStringLiteral("TODniSpec_ImportCSV"));
    setWindowTitle(QStringLiteral("Import z pliku CSV"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this, 12, 8);

    auto *gora = new QGridLayout;
    gora->setHorizontalSpacing(8);
    gora->setVerticalSpacing(6);
    eNazwaPliku = new QLineEdit(this);
    eNazwaPliku->setObjectName(QStringLiteral("eNazwaPliku"));
    eNazwaPliku->setReadOnly(true);
    eNazwaPliku->setCursor(Qt::PointingHandCursor);
    // The field is read-only, so a press on it is free to open the file choice; eventFilter
    // catches it.
    eNazwaPliku->installEventFilter(this);
    bPlik = new QToolButton(this);
    bPlik->setText(QStringLiteral("..."));
    eWiersz = new QLineEdit(QStringLiteral("1"), this);
    eWiersz->setObjectName(QStringLiteral("eWiersz"));
    eWiersz->setMaximumWidth(60);
    bUaktualnij = dialogButton(QStringLiteral("Uaktualnij"), this);
    ePrzyklad = new QLineEdit(this);
    ePrzyklad->setObjectName(QStringLiteral("ePrzyklad"));
    ePrzyklad->setReadOnly(true);
    auto *plik = new QHBoxLayout;
    plik->setSpacing(4);
    plik->addWidget(eNazwaPliku, 1);
    plik->addWidget(bPlik);
    gora->addWidget(dniSpecImpEtykieta(QStringLiteral("Nazwa pliku:"), this), 0, 0);
    gora->addLayout(plik, 0, 1);
    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(eWiersz);
    wiersz->addWidget(bUaktualnij);
    wiersz->addStretch(1);
    gora->addWidget(dniSpecImpEtykieta(QStringLiteral("Wiersz początkowy:"), this), 1, 0);
    gora->addLayout(wiersz, 1, 1);
    gora->addWidget(dniSpecImpEtykieta(QStringLiteral("Przykład:"), this), 2, 0);
    gora->addWidget(ePrzyklad, 2, 1);
    gora->setColumnStretch(1, 1);
    lay->addLayout(gora);

    auto *dek = new QGroupBox(QStringLiteral("Dekodowanie: "), this);
    auto *g = new QGridLayout(dek);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // This text and the one of eZnacznik last only until UstawUstawienia runs at the end of the
    // constructor; lasting defaults belong in TUstawieniaImportuDni.
    eSeparator = new QLineEdit(QStringLiteral(";"), dek);
    eSeparator->setMaximumWidth(44);
    eZnacznik = new QLineEdit(QStringLiteral("\""), dek);
    eZnacznik->setMaximumWidth(44);
    auto *znaki = new QHBoxLayout;
    znaki->addWidget(new QLabel(QStringLiteral("Znak dzielenia wierszy:"), dek));
    znaki->addWidget(eSeparator);
    znaki->addSpacing(20);
    znaki->addWidget(new QLabel(QStringLiteral("Oznaczenie tekstu:"), dek));
    znaki->addWidget(eZnacznik);
    znaki->addStretch(1);
    g->addLayout(znaki, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Kolumna"), dek), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Odczytana wartość"), dek), 1, 2);
    eKolPojazd = dniSpecImpKolumna(dek);
    eKolData = dniSpecImpKolumna(dek);
    eKolDni = dniSpecImpKolumna(dek);
    eKolRodzaj = dniSpecImpKolumna(dek);
    bTestPojazd = dialogButton(QStringLiteral("Pojazd"), dek);
    bTestData = dialogButton(QStringLiteral("Data:"), dek);
    bTestDni = dialogButton(QStringLiteral("Ilość dni:"), dek);
    bTestRodzaj = dialogButton(QStringLiteral("Rodzaj:"), dek);
    wPojazd = dniSpecImpWynik(dek);
    wData = dniSpecImpWynik(dek);
    wDni = dniSpecImpWynik(dek);
    wRodzaj = dniSpecImpWynik(dek);
    cbRejestracja = new QCheckBox(QStringLiteral("Rejestracja"), dek);
    // The three arrays run in parallel, and their index is also the number given to TestClick, so
    // their order must match its switch. For i = 2 the button bTestDni, the column eKolDni and the
    // result wDni land in grid row 4, and the button calls TestClick(2).
    QPushButton *testy[] = {bTestPojazd, bTestData, bTestDni, bTestRodzaj};
    QLineEdit *kolumny[] = {eKolPojazd, eKolData, eKolDni, eKolRodzaj};
    QLineEdit *wyniki[] = {wPojazd, wData, wDni, wRodzaj};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(testy[i], i + 2, 0);
        g->addWidget(kolumny[i], i + 2, 1);
        g->addWidget(wyniki[i], i + 2, 2);
        const int pole = i;
        connect(testy[i], &QPushButton::clicked, this, [this, pole] { TestClick(pole); });
    }
    // Row 2 is the vehicle's row (i = 0), the field this choice belongs to.
    g->addWidget(cbRejestracja, 2, 3);
    g->setColumnStretch(2, 1);
    lay->addWidget(dek);

    auto *dol = new QGridLayout;
    dol->setHorizontalSpacing(8);
    dol->setVerticalSpacing(6);
    cbTyp = new QComboBox(this);
    cbTyp->setObjectName(QStringLiteral("cbTyp"));
    cbTyp->setEditable(true);
    cbTyp->setInsertPolicy(QComboBox::NoInsert);
    cbTyp->setMinimumWidth(240);
    sNapis = new TKolorSwatch(this);
    sTlo = new TKolorSwatch(this);
    for (TKolorSwatch *s : {sNapis, sTlo})
        s->setFixedSize(40, 20);
    dol->addWidget(dniSpecImpEtykieta(QStringLiteral("Typ dnia specjalnego:"), this), 0, 0);
    dol->addWidget(cbTyp, 0, 1);
    auto *kolory = new QHBoxLayout;
    kolory->addWidget(sNapis);
    kolory->addSpacing(16);
    kolory->addWidget(new QLabel(QStringLiteral("Tło:"), this));
    kolory->addWidget(sTlo);
    kolory->addStretch(1);
    dol->addWidget(dniSpecImpEtykieta(QStringLiteral("Napis:"), this), 1, 0);
    dol->addLayout(kolory, 1, 1);
    cbUsunPokrywajace = new QCheckBox(QStringLiteral("Usuń pokrywające się"), this);
    dol->addWidget(cbUsunPokrywajace, 2, 1);
    dol->setColumnStretch(2, 1);
    lay->addLayout(dol);
    lay->addStretch(1);

    bImportuj = dialogButton(QStringLiteral("Importuj"), this, true);
    bZamknij = dialogButton(QStringLiteral("Zamknij"), this);
    lay->addLayout(buttonRow({bImportuj, bZamknij}));

    connect(bPlik, &QToolButton::clicked, this, [this] { PlikClick(); });
    connect(bUaktualnij, &QPushButton::clicked, this, [this] { UaktualnijClick(); });
    connect(sNapis, &TKolorSwatch::clicked, this, [this] { KolorClick(true); });
    connect(sTlo, &TKolorSwatch::clicked, this, [this] { KolorClick(false); });
    connect(bImportuj, &QPushButton::clicked, this, [this] { ImportujClick(); });
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);

    Robocze::UstawGradientyFormy(this);
    // Gives every setting a defined value before the dialog is shown, so Ustawienia can be called
    // on it at once. The settings file is not read until FormShow.
    UstawUstawienia(TUstawieniaImportuDni{});
    resize(640, 500);
}

// Counterpart of UstawUstawienia: a new setting has to be added to both, or it is lost on the way
// to the file or back. Line and column numbers are passed as typed text, unchecked, and the name
// of the CSV file is not among the settings.
TUstawieniaImportuDni TODniSpec_ImportCSV::Ustawienia() const
{
    TUstawieniaImportuDni u;
    u.WierszPoczatkowy = eWiersz->text();
    u.Separator = eSeparator->text();
    u.Znacznik = eZnacznik->text();
    u.KolPojazd = eKolPojazd->text();
    u.KolData = eKolData->text();
    u.KolDni = eKolDni->text();
    u.KolRodzaj = eKolRodzaj->text();
    u.Typ = cbTyp->currentText();
    u.Napis = m_napis;
    u.Tlo = m_tlo;
    u.UsunPokrywajace = cbUsunPokrywajace->isChecked();
    u.Rejestracja = cbRejestracja->isChecked();
    return u;
}

void TODniSpec_ImportCSV::UstawUstawienia(const TUstawieniaImportuDni &u)
{
    eWiersz->setText(u.WierszPoczatkowy);
    eSeparator->setText(u.Separator);
    eZnacznik->setText(u.Znacznik);
    eKolPojazd->setText(u.KolPojazd);
    eKolData->setText(u.KolData);
    eKolDni->setText(u.KolDni);
    eKolRodzaj->setText(u.KolRodzaj);
    // The box is editable, so a stored type is shown even if the table no longer has it in its
    // list.
    cbTyp->setEditText(u.Typ);
    // Ustawienia reads the colours from these members and not from the swatches, so both must be
    // set.
    m_napis = u.Napis;
    m_tlo = u.Tlo;
    sNapis->setColour(m_napis);
    sTlo->setColour(m_tlo);
    cbUsunPokrywajace->setChecked(u.UsunPokrywajace);
    cbRejestracja->setChecked(u.Rejestracja);
}

// The type list comes first: clearing the box and adding items changes its edit text, which would
// overwrite the type just loaded from the settings.
void TODniSpec_ImportCSV::FormShow()
{
    cbTyp->clear();
    cbTyp->addItems(Typy(m_tabela));
    UstawUstawienia(TUstawieniaImportuDni::Wczytaj(m_plikUstawien));
}

void TODniSpec_ImportCSV::showEvent(QShowEvent *event)
{
    // Qt sends a show event each time the dialog is shown again after being hidden. Without the
    // flag, every one of them would reload the file over what the user has entered.
    if (!m_pokazany) {
        m_pokazany = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TODniSpec_ImportCSV::PlikClick()
{
    const QString plik = WybierzPlik ? WybierzPlik()
                                     : ui().chooseOpenFile(QStringLiteral("Import z pliku CSV"),
                                                           QStringLiteral("plik csv (*.csv)"));
    // An empty name means nothing was chosen; the former file and its sample line stay.
    if (plik.isEmpty())
        return;
    eNazwaPliku->setText(plik);
    // Keeps the sample in step with the file name, so that the tests do not run on a line of the
    // former file.
    UaktualnijClick();
}

// Editing the line number alone does not change the sample; this has to run again, by the button
// or by choosing a file.
void TODniSpec_ImportCSV::UaktualnijClick()
{
    ePrzyklad->setText(
            TDniSpecImportCSVLogika::LiniaPrzykladowa(eNazwaPliku->text(), eWiersz->text()));
    // setText leaves the cursor at the end, and a long line would then show its tail instead of
    // its first columns.
    ePrzyklad->setCursorPosition(0);
}

// Works on the line displayed and on the settings as they stand, saved or not, so a column number
// can be tried out before the import. Only the result field of the tested column changes.
void TODniSpec_ImportCSV::TestClick(int pole)
{
    const TUstawieniaImportuDni u = Ustawienia();
    const QString linia = ePrzyklad->text();
    switch (pole) {
    case 0:
        wPojazd->setText(TDniSpecImportCSVLogika::TestPojazd(linia, u));
        break;
    case 1:
        wData->setText(TDniSpecImportCSVLogika::TestData(linia, u));
        break;
    case 2:
        wDni->setText(TDniSpecImportCSVLogika::TestDni(linia, u));
        break;
    // Takes 3, the kind, and would take any other number too; a fifth field needs its own case
    // above.
    default:
        wRodzaj->setText(TDniSpecImportCSVLogika::TestRodzaj(linia, u));
        break;
    }
}

void TODniSpec_ImportCSV::KolorClick(bool napis)
{
    const TColor obecny = napis ? m_napis : m_tlo;
    const std::optional<TColor> c
            = WybierzKolor ? WybierzKolor(obecny) : chooseColour(this, obecny);
    // An empty answer leaves both the colour and its swatch as they were.
    if (!c)
        return;
    (napis ? m_napis : m_tlo) = *c;
    (napis ? sNapis : sTlo)->setColour(*c);
}

TDniSpecImportCSVLogika::TWynik TODniSpec_ImportCSV::ImportujClick()
{
    // Disabled for the length of the call, so that a click cannot start a second import within the
    // first. It is enabled again before the result is looked at, since the dialog may stay open.
    bImportuj->setEnabled(false);
    // The settings are read from the controls at this moment, so changes made after the last test
    // count as well.
    const auto w = Logika.Importuj(eNazwaPliku->text(), Ustawienia(), m_tabela, m_plikUstawien);
    bImportuj->setEnabled(true);
    // Any other result leaves the dialog open with all entries kept, ready to be corrected and
    // tried again. The result is returned in both cases for callers that start the import
    // directly.
    if (w == TDniSpecImportCSVLogika::TWynik::Zakonczono)
        accept();
    return w;
}

bool TODniSpec_ImportCSV::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eNazwaPliku && event->type() == QEvent::MouseButtonPress) {
        PlikClick();
        // The press is used up here and does not reach the line edit. No button is checked, so
        // each mouse button opens the choice.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
