/*
 * Builds a one-page options dialog with three groups: the rules for counting, the source of the
 * fuel price, and the display and export switches. Most controls come from base class helpers that
 * file them by name in Przelaczniki, Pola or Radia, and odswiez reads them back from there.
 * Toggling the minimum-stay switch or a price radio runs odswiez, which enables just the controls
 * that belong to the current choice. Area names and the price editor come through replaceable
 * functions, so the dialog itself does not depend on where they are from.
 */
#include "agriculture/ui/Qarn_EV_RolnZestawienie_Opcje.h"

#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/ui/CenyPaliwaRolnicze.h"
#include "core/ui/DialogLayout.h"
#include "reporting/ui/operation/EV_ROgol_Opcje_MinTObs.h"
#include "reporting/ui/output/OptionControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Captions of the record's controls (offsets unused: the logic reads the record itself).
const std::vector<velmo::OptionField> &zestOpcjePola()
{
    using P = velmo::OptionField;
    // Built once and kept for the life of the program, so the returned reference stays valid. The
    // first text of each row is the key that the constructor passes to the helpers and that
    // odswiez looks up; renaming it here means renaming it there.
    static const std::vector<P> pola = {
            {"cbNieUwzgledniajSkokowLPal", "Nie uwzględniaj w obliczeniach skoków licznika paliwa",
             "", 0, P::Przelacznik, 0, 0},
            {"cbMinTObs1", "Uwzględnij minimalne czasy pobytów w obszarach", "", 4, P::Przelacznik,
             0, 0},
            {"eMinCzasOpuszczenia", "Pomiń opuszczenie obszaru jeśli krótsze niż:", "min.", 8,
             P::Liczba, 0, 0},
            {"cbUwzgledniajZeroweDystanse", "Uwzględniaj zerowe dystanse", "", 32, P::Przelacznik,
             0, 0},
            {"cbNiezdefiniowaneWejscia", "Uwzględniaj niezdefiniowane wejścia wirtualne", "", 33,
             P::Przelacznik, 0, 0},
            {"cbSymboleJednostek", "Wyłącz symbole jednostek", "", 34, P::Przelacznik, 0, 0},
            {"cbRozwijanieWierszy", "Rozwijaj wiersze przy eksporcie", "", 35, P::Przelacznik, 0,
             0},
            {"cbSeparatorDziesietny", "Przecinek jako separator dziesiętny", "", 36,
             P::Przelacznik, 0, 0},
    };
    return pola;
}

} // namespace

// Controls first, then the connections that look them up, then PokazOpcje, as each step needs the
// one before.
TOQarn_EV_RolnZestawienie_Opcje::TOQarn_EV_RolnZestawienie_Opcje(QWidget *parent)
    : EventReportOptionsDialog(
            parent, QStringLiteral("Nie udało się zapisać opcji zestawienia (Zestawienia_Opcje.cfg)."))
    , ZrodloObszarow(&Qarn_EV_ROgol_Opcje::PrzygotowaneObszary)
    , PokazCennik([](QWidget *owner) {
        // A new editor is made for each call and lives on the stack: exec blocks until it is
        // closed, and it is destroyed straight after.
        TOQarn_Roln_BazaCenPaliwa editor(owner);
        editor.exec();
    })
{
    setObjectName(QStringLiteral("TOQarn_EV_RolnZestawienie_Opcje"));
    QVBoxLayout *body = velmo::dialogBody(this, 12, 8);
    QWidget *panel = body->parentWidget();
    const std::vector<velmo::OptionField> &pola = zestOpcjePola();

    // --- which stays count
    auto [obliczenia, go] = velmo::fieldGroup(body, QStringLiteral("Obliczenia"), panel, 3);
    go->addWidget(dodajPrzelacznik(obliczenia, pola, "cbNieUwzgledniajSkokowLPal"), 0, 0, 1, 4);
    // Row 1 has to supply both cbMinTObs1 and bUstal, which odswiez dereferences without a check.
    go->addLayout(dodajMinCzasy(obliczenia, pola), 1, 0, 1, 4);
    dodajPole(obliczenia, go, 2, pola, "eMinCzasOpuszczenia");
    go->addWidget(dodajPrzelacznik(obliczenia, pola, "cbUwzgledniajZeroweDystanse"), 3, 0, 1, 4);
    go->addWidget(dodajPrzelacznik(obliczenia, pola, "cbNiezdefiniowaneWejscia"), 4, 0, 1, 4);
    // Made by hand instead of through dodajPrzelacznik, as it has no row in the option table; it
    // is not entered in Przelaczniki here, so a lookup by name should not be relied on.
    cbLiczSzerokosciaPrzyrzadu
            = new QCheckBox(QStringLiteral("Licz na podstawie szerokości przyrządu"), obliczenia);
    cbLiczSzerokosciaPrzyrzadu->setObjectName(QStringLiteral("cbLiczSzerokosciaPrzyrzadu"));
    cbLiczSzerokosciaPrzyrzadu->setEnabled(false);
    go->addWidget(cbLiczSzerokosciaPrzyrzadu, 5, 0, 1, 4);

    // --- the fuel price: exactly one of three
    auto [cena, gc] = velmo::fieldGroup(body, QStringLiteral("Cena paliwa"), panel, 3, 4);
    auto *grupa = new QButtonGroup(this);
    QRadioButton *srednia
            = dodajRadio(cena, QStringLiteral("rbSredniaCenaPaliwa"), QStringLiteral("Średnia:"));
    QRadioButton *dokladna = dodajRadio(cena, QStringLiteral("rbDokladnaCenaPaliwa"),
                                        QStringLiteral("Dokładnie:"));
    QRadioButton *faktury = dodajRadio(cena, QStringLiteral("rbFVATTankowan"),
                                       QStringLiteral("Z faktur tankowań"));
    // The group makes the three radios exclusive: checking one clears the one checked before.
    for (QRadioButton *b : {srednia, dokladna, faktury})
        grupa->addButton(b);
    eSredniaCenaPaliwa = new TPoleCenyPaliwa(cena);
    eSredniaCenaPaliwa->setObjectName(QStringLiteral("eSredniaCenaPaliwa"));
    eSredniaCenaPaliwa->setAlignment(Qt::AlignRight);
    eSredniaCenaPaliwa->setFixedWidth(72);
    // This edit has its own class and is not made by dodajPole, so it must be entered in Pola by
    // hand to be found by name like the other edits.
    Pola.insert(QStringLiteral("eSredniaCenaPaliwa"), eSredniaCenaPaliwa);
    btnCenaPaliwa = velmo::dialogButton(QStringLiteral("Ustal"), cena);
    btnCenaPaliwa->setObjectName(QStringLiteral("btnCenaPaliwa"));
    gc->addWidget(srednia, 0, 0);
    gc->addWidget(eSredniaCenaPaliwa, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("zł"), cena), 0, 2);
    gc->addWidget(dokladna, 1, 0);
    gc->addWidget(btnCenaPaliwa, 1, 1);
    // This choice has no edit or button of its own, so its caption may span all three columns.
    gc->addWidget(faktury, 2, 0, 1, 3);

    // --- the pivot's numbers and export
    auto [wyglad, gw] = velmo::fieldGroup(body, QStringLiteral("Wyświetlanie i eksport"), panel, 3);
    gw->addWidget(dodajPrzelacznik(wyglad, pola, "cbSymboleJednostek"), 0, 0, 1, 4);
    gw->addWidget(dodajPrzelacznik(wyglad, pola, "cbSeparatorDziesietny"), 1, 0, 1, 4);
    gw->addWidget(dodajPrzelacznik(wyglad, pola, "cbRozwijanieWierszy"), 2, 0, 1, 4);
    body->addStretch(1);

    dodajOKAnuluj(body, panel);

    // "Ustal" of the minimum stays over a fresh list of the prepared areas sorted by name: an
    // area already listed takes its new minutes (0 too), a new one only above 0; the file is
    // written at "OK"
    edytujMinCzasy = [this](TRekListaIndeks<TRekMinCzasObszaru> &lista) {
        // Called after the constructor has ended, hence the capture of the dialog alone. With an
        // empty ZrodloObszarow the editor gets no area names.
        velmo::editMinimumStays(this, lista,
                                ZrodloObszarow ? ZrodloObszarow() : std::vector<velmo::AreaName>());
    };
    connect(btnCenaPaliwa, &QPushButton::clicked, this,
            &TOQarn_EV_RolnZestawienie_Opcje::btnCenaPaliwaClick);
    connect(Przelaczniki.value(QStringLiteral("cbMinTObs1")), &QCheckBox::toggled, this,
            &TOQarn_EV_RolnZestawienie_Opcje::odswiez);
    // Changing the price source fires toggled twice, for the radio that is cleared and the one
    // that is checked. That does no harm, because odswiez reads the states anew and the last run
    // sees the final choice.
    for (QRadioButton *b : {srednia, dokladna, faktury})
        connect(b, &QRadioButton::toggled, this, &TOQarn_EV_RolnZestawienie_Opcje::odswiez);

    // Left to the end so that changes it makes to the switches and radios already reach odswiez.
    PokazOpcje();
}

// Stores the paths without reading the files; loading is a separate step for the caller.
void TOQarn_EV_RolnZestawienie_Opcje::UstawPliki(const QString &plikOpcji,
                                                 const QString &plikObszarow)
{
    Opcje.PlikOpcji = plikOpcji;
    Opcje.PlikObszarow = plikObszarow;
}

void TOQarn_EV_RolnZestawienie_Opcje::btnCenaPaliwaClick()
{
    // Calling an empty std::function throws, so with no editor set the click does nothing. The
    // dialog passes itself as the owner of the editor window.
    if (PokazCennik)
        PokazCennik(this);
}

// Sets each state from the current checks and leaves the values alone. With rbFVATTankowan
// checked, both the price edit and the price list button are disabled, since neither of their
// radios is on.
void TOQarn_EV_RolnZestawienie_Opcje::odswiez()
{
    bUstal->setEnabled(Przelaczniki.value(QStringLiteral("cbMinTObs1"))->isChecked());
    btnCenaPaliwa->setEnabled(Radia.value(QStringLiteral("rbDokladnaCenaPaliwa"))->isChecked());
    eSredniaCenaPaliwa->setEnabled(
            Radia.value(QStringLiteral("rbSredniaCenaPaliwa"))->isChecked());
}
