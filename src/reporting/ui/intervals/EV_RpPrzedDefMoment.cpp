/*
 * Edits one moment condition in a dialog: the user picks a kind with a radio button, and the
 * parameter fields change to suit it. The condition travels through Warunek, which the caller sets
 * before the dialog is shown; showing it loads Warunek into the controls, and "OK" packs the
 * controls into a TPola from which Potwierdz builds the new Warunek. Uklad decides which fields a
 * kind uses, and UlozPola applies that decision, emptying fields on the way, so stored values are
 * mostly put in after it. Lists, names and pickers come from replaceable functions, with
 * UslugiProgramu supplying the program's own.
 */
#include "reporting/ui/intervals/EV_RpPrzedDefMoment.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "shell/OGlowneVL.h"
#include "shell/ui/OGlowneVL.h"
#include "tables/BXML_Korytarze.h"

#include <QButtonGroup>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

using namespace EV_RpPrzedDefMoment;

namespace {

QString t(const char *text)
{
    return Robocze::TekstUI(QString::fromUtf8(text));
}

// One radio button: its object name, its caption before translation, and the kind code. The code
// is also the button's id in the group and the value Zaznaczony returns.
struct TPrzyciskRodzaju
{
    const char *nazwa;
    const char *tekst;
    std::int32_t tp;
};

// The order here is the order on screen. The codes are not positions: 13 has no button, so 14
// follows 12. Kinds 19 and 20 must stay in the table, because the constructor uses their buttons
// and slot combos without a null check.
constexpr TPrzyciskRodzaju kRodzaje[] = {
        {"rbAktWe", "Włączenie wejścia", 1},
        {"rbDeaktWe", "Wyłączenie wejścia", 2},
        {"rbObszarIN", "Wejście w obszar", 3},
        {"rbObszarOUT", "Wyjście z obszaru", 4},
        {"rbRQ1Info", "Informacja RQ1", 5},
        {"rbTank", "Tankowanie", 6},
        {"rbZagrIN", "Wyjazd za granicę", 7},
        {"rbZagrOUT", "Powrót do kraju", 8},
        {"rbKierTacho", "Informacja z tachografu", 9},
        {"rbKierTachoZanik", "Zanik informacji z tachografu", 10},
        {"rbOkresZaaw", "Okres zaawansowany", 11},
        {"rbOkresZaawZanik", "Zanik okresu zaawansowanego", 12},
        {"rbFakTank", "Faktura tankowania", 14},
        {"rbLogin", "Zalogowanie kierowcy", 15},
        {"rbLogout", "Wylogowanie kierowcy", 16},
        {"rbJazda", "Jazda", 17},
        {"rbPostoj", "Postój", 18},
        {"rbObszarKat1In", "Wejście w obszar z kategorii: ", 19},
        {"rbObszarKat1Out", "Wyjście z obszaru z kategorii: ", 20},
        {"rbObszar", "Pobyt w obszarze", 21},
        {"rbObszarZanik", "Brak pobytu w obszarze", 22},
        {"rbKorytarz", "Pobyt w korytarzu", 23},
        {"rbKorytarzZanik", "Brak pobytu w korytarzu", 24},
};

// the value boxes of one driver, by group: mask bits 0..1, 2..5, 6..12 of its base
constexpr const char *kStanKarty[] = {"W slocie", "Brak"};
constexpr const char *kStanPracy[] = {"Odpoczynek", "Dyspozycyjność", "Praca", "Jazda"};
// The lengths 2, 4 and 7 of these three arrays are repeated by hand in the constructor's group
// table, and the order of the texts fixes the index of each box in Tacho. A new text therefore
// means changing the count and the state layout as well.
constexpr const char *kCzasPracy[]
        = {"Poniżej limitów", "<4.5h", ">4.5h", "<9h", ">9h", "<16h", ">16h"};

constexpr int kLewaKolumnaPol = 165; // where the fields and the tachograph panel start
constexpr int kWierszRodzaju = 20;

// Runs one of the cache's list methods, given as a member pointer; without a cache the result is
// an empty list.
QStringList zCache(void (TOCacheDanychB::*lista)(QStringList &))
{
    QStringList l;
    if (OCacheDanychB)
        (OCacheDanychB->*lista)(l);
    return l;
}

} // namespace

// The functions capture nothing and look up the program's globals at each call, so the set can be
// built before the event cache or the main window exists.
TOEV_RpPrzedDefMoment::TUslugi TOEV_RpPrzedDefMoment::UslugiProgramu()
{
    TUslugi u;
    u.nazwyWejsc = [] {
        QStringList l;
        OGlowneVL::NazwySygnalow(l);
        return l;
    };
    u.nazwyOkresow = [] {
        QStringList l;
        OGlowneVL::NazwyOkresow(l);
        return l;
    };
    u.nazwyZdarzen = [] {
        return zCache(&TOCacheDanychB::ListaNazwZdarzen);
    };
    // The slot is counted from 1, so callers add 1 to the combo's index.
    u.kategorieObszarow = [](int slot) {
        QStringList l;
        if (OCacheDanychB)
            OCacheDanychB->ListaKategoriiObszarow(slot, l);
        return l;
    };
    u.kierowcy = [] {
        return zCache(&TOCacheDanychB::ListaNazwKierowcow);
    };
    u.nazwaObszaru = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaObszaru(id) : QString();
    };
    u.nazwaKorytarza = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKorytarza(id) : QString();
    };
    u.wybierzObszar = []() -> std::optional<std::pair<std::int32_t, QString>> {
        TOWyborObszarow *w = OWyborObszarow();
        w->Logika.Tryb = 'P';
        w->Logika.RodzajObszarow = 0;
        w->Logika.PokazWyboryWyjatkowe = false;
        w->Logika.Obszar = true;
        w->Logika.Strefa = true;
        // Cleared before the window opens, so that an id left from an earlier use is not taken for
        // a new choice; zero or less afterwards means nothing was chosen.
        w->Logika.Wynik = 0;
        w->Pokaz();
        if (w->Logika.Wynik <= 0)
            return std::nullopt;
        return std::pair{w->Logika.Wynik, w->Logika.WynikNazwa};
    };
    // No choice is reported as id 0 with an empty name here, not as nullopt as for areas.
    u.wybierzKorytarz = [] {
        // a fresh table: the shared one may hold an editor's unsaved state
        TOBXML_Korytarze tabela;
        tabela.WczytajZProstokatami();
        const int i = tabela.WybierzZListy(true);
        if (i < 0 || i >= tabela.LiczbaRekordow())
            return std::pair<std::int32_t, QString>{0, QString()};
        const TRekBXML_Korytarz *r = tabela.Rekord(i);
        // The id and the name are copied into the pair because the record belongs to the local
        // table, which is gone after the return.
        return std::pair<std::int32_t, QString>{r->XID, r->NAZWA};
    };
    u.odswiezOpisy = [] {
        if (OOGlowneVL)
            OOGlowneVL->PobierzDefinicjeSygnalow();
    };
    return u;
}

// Places everything at fixed coordinates, with y as the running height of the radio column. The 23
// kinds give 24 + 23 * 20 + 2 * 2 = 488, and both group boxes, the tachograph panel and the bottom
// buttons take their size or position from it. A new kind thus makes the whole dialog taller.
TOEV_RpPrzedDefMoment::TOEV_RpPrzedDefMoment(QWidget *parent, TUslugi uslugi)
    : QDialog(parent)
    , m_uslugi(std::move(uslugi))
{
    setObjectName(QStringLiteral("TOEV_RpPrzedDefMoment"));
    setWindowTitle(t("Definicja momentu"));
    QWidget *tlo = velmo::gradientBackground(this);

    auto *grupaRodzaju = new QGroupBox(t("Rodzaj momentu"), tlo);
    m_przyciski = new QButtonGroup(this);
    QButtonGroup *przyciski = m_przyciski;
    int y = 24;
    for (const TPrzyciskRodzaju &k : kRodzaje) {
        auto *rb = new QRadioButton(t(k.tekst), grupaRodzaju);
        rb->setObjectName(QString::fromLatin1(k.nazwa));
        rb->move(12, y);
        // The button needs its real width now, since the slot combos are later placed by the right
        // edges of two of these buttons.
        rb->adjustSize();
        przyciski->addButton(rb, k.tp);
        Rodzaje.emplace_back(k.tp, rb);
        if (k.tp == 19 || k.tp == 20) {
            auto *slot = new QComboBox(grupaRodzaju);
            slot->setObjectName(
                    QString::fromLatin1(k.tp == 19 ? "cbObszarInKAT" : "cbObszarOutKat"));
            slot->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
            slot->setCurrentIndex(0);
            slot->setGeometry(0, y - 2, 48, 22); // moved beside the longer caption below
            (k.tp == 19 ? cbObszarInKAT : cbObszarOutKat) = slot;
            // Connected after the first index is set, so building the combo triggers nothing. Both
            // slot combos feed the same cbOpis, hence the check that this combo's own kind is
            // selected.
            connect(slot, &QComboBox::currentIndexChanged, this, [this, slot, tp = k.tp] {
                if (Zaznaczony() == tp)
                    wypelnijKategorie(slot);
            });
        }
        // The clicked signal comes from the user and not from setChecked, which is why FormShow
        // calls UlozPola itself.
        connect(rb, &QRadioButton::clicked, this, [this] {
            if (!m_ladowanie)
                UlozPola();
        });
        y += kWierszRodzaju + (k.tp == 19 || k.tp == 20 ? 2 : 0);
    }
    grupaRodzaju->setGeometry(8, 6, 290, y + 8);
    // both slot combos in one column after the longer of their two captions
    const int xSlotu
            = std::max(Przycisk(19)->geometry().right(), Przycisk(20)->geometry().right()) + 6;
    cbObszarInKAT->move(xSlotu, cbObszarInKAT->y());
    cbObszarOutKat->move(xSlotu, cbObszarOutKat->y());

    auto *pola = new QGroupBox(t("Parametry"), tlo);
    pola->setObjectName(QStringLiteral("pPola"));
    const int szerokoscPol = 400;
    pola->setGeometry(306, 6, kLewaKolumnaPol + szerokoscPol + 12, y + 8);
    lOpis = new QLabel(t("Opis:"), pola);
    lOpis->setObjectName(QStringLiteral("lOpis"));
    lOpis->setWordWrap(true);
    lOpis->setGeometry(12, 26, kLewaKolumnaPol - 18, 34);
    lOpis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cbOpis = new QComboBox(pola);
    cbOpis->setObjectName(QStringLiteral("cbOpis"));
    cbOpis->setGeometry(kLewaKolumnaPol, 31, szerokoscPol, 24);
    cbOpis->setMaxVisibleItems(20);
    lTresc = new QLabel(t("Treść:"), pola);
    lTresc->setObjectName(QStringLiteral("lTresc"));
    lTresc->setWordWrap(true);
    lTresc->setGeometry(12, 64, kLewaKolumnaPol - 18, 34);
    lTresc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    eTresc = new QLineEdit(pola);
    eTresc->setObjectName(QStringLiteral("eTresc"));
    eTresc->setGeometry(kLewaKolumnaPol, 69, szerokoscPol, 24);
    // QLineEdit has no clicked signal, so the click that opens a picker is caught in eventFilter.
    eTresc->installEventFilter(this);
    bOdswiezOpisy = new QPushButton(t("Odśwież opisy wejść z serwera"), pola);
    bOdswiezOpisy->setObjectName(QStringLiteral("bOdswiezOpisy"));
    bOdswiezOpisy->setGeometry(kLewaKolumnaPol, 104, 230, 26);
    connect(bOdswiezOpisy, &QPushButton::clicked, this, &TOEV_RpPrzedDefMoment::bOdswiezOpisyClick);

    // the tachograph panel: one block per driver, its switch over its three groups
    pTachoKier = new QWidget(pola);
    pTachoKier->setObjectName(QStringLiteral("pTachoKier"));
    pTachoKier->setGeometry(kLewaKolumnaPol, 22, szerokoscPol, y - 20);
    for (int k = 0; k < 2; ++k) {
        const int base = k * kPolaKierowcy;
        const int top = k * 212;
        auto *kier = new QCheckBox(t(k == 0 ? "Kierowca1: " : "Kierowca2: "), pTachoKier);
        kier->setGeometry(0, top, 200, 22);
        kier->setStyleSheet(QStringLiteral("font-weight: bold"));
        Tacho[std::size_t(base)] = kier;
        struct TGrupa
        {
            const char *tytul;
            const char *const *teksty;
            int ile;
            int x, w;
        };
        const TGrupa grupy[] = {{"Stan karty: ", kStanKarty, 2, 0, 104},
                                {"Stan pracy: ", kStanPracy, 4, 110, 150},
                                {"Czas pracy: ", kCzasPracy, 7, 266, 134}};
        // Each driver has 17 boxes: the driver's switch at base, three group headings at base + 1
        // to base + 3, then the values. For the first driver these are 4..5 for the card, 6..9 for
        // the work state and 10..16 for the work time.
        int pole = base + 4;
        for (int g = 0; g < 3; ++g) {
            const TGrupa &gr = grupy[g];
            auto *ramka = new QGroupBox(pTachoKier);
            // All three frames get the height of the longest group, seven rows: 28 + 7 * 21 = 175.
            ramka->setGeometry(gr.x, top + 24, gr.w, 28 + 7 * 21);
            auto *naglowek = new QCheckBox(t(gr.tytul), ramka);
            naglowek->setGeometry(8, 4, gr.w - 12, 22);
            Tacho[std::size_t(base + 1 + g)] = naglowek;
            for (int i = 0; i < gr.ile; ++i) {
                auto *cb = new QCheckBox(t(gr.teksty[i]), ramka);
                cb->setGeometry(20, 28 + i * 21, gr.w - 24, 20);
                Tacho[std::size_t(pole++)] = cb;
            }
        }
    }
    for (std::size_t i = 0; i < Tacho.size(); ++i)
        Tacho[i]->setObjectName(QStringLiteral("cbTacho%1").arg(i));

    bOK = velmo::dialogButton(t("OK"), tlo, true);
    bAnuluj = velmo::dialogButton(t("Anuluj"), tlo);
    const int dol = y + 22;
    bAnuluj->move(pola->geometry().right() - bAnuluj->width() + 1, dol);
    bOK->move(bAnuluj->x() - bOK->width() - 8, dol);
    connect(bOK, &QPushButton::clicked, this, &TOEV_RpPrzedDefMoment::Button1Click);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(pola->geometry().right() + 9, dol + bOK->height() + 10);
    Robocze::UstawGradientyFormy(this);
    UlozPola();
}

// Gives null for a code without a button, such as 13.
QRadioButton *TOEV_RpPrzedDefMoment::Przycisk(std::int32_t rodzaj) const
{
    for (const auto &[tp, rb] : Rodzaje)
        if (tp == rodzaj)
            return rb;
    return nullptr;
}

// Gives 0 when no button is checked, as at the end of the constructor and while FormShow is
// clearing the buttons.
std::int32_t TOEV_RpPrzedDefMoment::Zaznaczony() const
{
    for (const auto &[tp, rb] : Rodzaje)
        if (rb->isChecked())
            return tp;
    return 0;
}

void TOEV_RpPrzedDefMoment::wypelnijKategorie(QComboBox *slot)
{
    cbOpis->clear();
    if (m_uslugi.kategorieObszarow)
        cbOpis->addItems(m_uslugi.kategorieObszarow(slot->currentIndex() + 1));
    // Adding items to an empty combo selects the first one; the index is reset so that a category
    // is not chosen by accident.
    cbOpis->setCurrentIndex(-1);
}

// Refits the fields to the selected kind. It refills cbOpis with nothing selected and, unless the
// layout has trescZostaje, empties eTresc, so a value to be shown has to be set after this call.
void TOEV_RpPrzedDefMoment::UlozPola()
{
    const std::int32_t rodzaj = Zaznaczony();
    const TUklad u = Uklad(rodzaj);
    bOdswiezOpisy->setEnabled(u.odswiezanie);
    pTachoKier->setEnabled(u.tacho);
    pTachoKier->setVisible(u.tacho);
    for (QWidget *w :
         std::initializer_list<QWidget *>{lOpis, bOdswiezOpisy, cbOpis, lTresc, eTresc})
        w->setVisible(!u.tacho);
    // The hidden fields keep their old contents for the tachograph kinds, and Button1Click still
    // passes them on to Potwierdz.
    if (u.tacho)
        return;
    lOpis->setText(u.opis);
    lOpis->setEnabled(u.opisWlaczony);
    cbOpis->clear();
    cbOpis->setEditable(!u.tylkoWybor);
    QStringList lista;
    switch (u.lista) {
    case Lista::Wejscia:
        if (m_uslugi.nazwyWejsc)
            lista = m_uslugi.nazwyWejsc();
        break;
    case Lista::Kategorie:
        if (m_uslugi.kategorieObszarow)
            lista = m_uslugi.kategorieObszarow(
                    (rodzaj == 19 ? cbObszarInKAT : cbObszarOutKat)->currentIndex() + 1);
        break;
    case Lista::Zdarzenia:
        if (m_uslugi.nazwyZdarzen)
            lista = m_uslugi.nazwyZdarzen();
        break;
    case Lista::Okresy:
        if (m_uslugi.nazwyOkresow)
            lista = m_uslugi.nazwyOkresow();
        break;
    case Lista::Kierowcy:
        // This entry comes first and is present even when no driver list is available.
        lista.append(t("Dowolny"));
        if (m_uslugi.kierowcy)
            lista += m_uslugi.kierowcy();
        break;
    case Lista::Brak:
        break;
    }
    cbOpis->addItems(lista);
    cbOpis->setCurrentIndex(-1);
    if (cbOpis->isEditable())
        cbOpis->setEditText(QString());
    cbOpis->setEnabled(u.listaWlaczona);
    lTresc->setText(u.tresc);
    lTresc->setEnabled(u.trescWlaczona);
    eTresc->setEnabled(u.trescWlaczona);
    // an area or a corridor is picked by a click, never typed
    eTresc->setReadOnly(u.wyborObszaru || u.wyborKorytarza);
    if (!u.trescZostaje)
        eTresc->clear();
}

// An editable combo keeps a text that is missing from its list; a choice-only combo is left with
// nothing selected. The edit text is set after the index because changing the index overwrites it.
void TOEV_RpPrzedDefMoment::wybierz(const QString &text)
{
    if (cbOpis->isEditable()) {
        const int i = cbOpis->findText(text, Qt::MatchExactly);
        cbOpis->setCurrentIndex(i);
        cbOpis->setEditText(text);
    } else {
        cbOpis->setCurrentIndex(cbOpis->findText(text, Qt::MatchExactly));
    }
}

// Loads Warunek into the controls in a fixed order: check the button, let UlozPola prepare the
// fields, then put the values in. Wynik starts at 0, so closing without "OK" reads as cancelled.
void TOEV_RpPrzedDefMoment::FormShow()
{
    using namespace EV_RPrzedz;
    Wynik = 0;
    m_ladowanie = true;
    // an exclusive group keeps one button checked: every button is cleared with it lifted
    m_przyciski->setExclusive(false);
    for (const auto &[tp, rb] : Rodzaje)
        rb->setChecked(false);
    m_przyciski->setExclusive(true);
    const TRekWarunekMomentu &w = Warunek;
    const std::int32_t rodzaj = RodzajPrzyOtwarciu(w.TP);
    const auto zaznacz = [&] {
        // Relies on RodzajPrzyOtwarciu returning a kind that has a button.
        Przycisk(rodzaj)->setChecked(true);
    };
    switch (rodzaj) {
    case kWejscieWKategorie:
    case kWyjscieZKategorii: {
        QComboBox *slot = rodzaj == kWejscieWKategorie ? cbObszarInKAT : cbObszarOutKat;
        // ID 1..3 becomes index 0..2, so 3 selects the third slot, while 0 or 7 falls back to the
        // first. No button is checked yet, so the index change does not fill cbOpis; UlozPola does
        // that below.
        slot->setCurrentIndex(w.ID >= 1 && w.ID <= 3 ? w.ID - 1 : 0);
        zaznacz();
        UlozPola();
        wybierz(w.SS);
        break;
    }
    case kTankowanie:
        zaznacz();
        // Set before UlozPola, unlike the other texts, so the number stays visible only through
        // the layout's trescZostaje.
        eTresc->setText(QString::number(w.ID));
        UlozPola();
        break;
    case kTachograf:
    case kZanikTachografu: {
        zaznacz();
        const TStanyTacho s = UstawStanyTacho(w.ID, LiczbaParametru(w.SS));
        for (std::size_t i = 0; i < s.size(); ++i)
            Tacho[i]->setChecked(s[i]);
        UlozPola();
        break;
    }
    default:
        zaznacz();
        UlozPola();
        break;
    }
    // Goes by the stored kind, not by the one shown, and runs after UlozPola, which would
    // otherwise wipe these values.
    switch (w.TP) {
    case kWlaczenieWejscia:
    case kWylaczenieWejscia:
    // the names of periods and drivers come back too, so "OK" without a new choice keeps them
    case kOkresZaawansowany:
    case kZanikOkresu:
    case kZalogowanie:
    case kWylogowanie:
        wybierz(w.SS);
        break;
    case kWejscieWObszar:
    case kWyjscieZObszaru:
    case kPobytWObszarze:
    case kBrakPobytuWObszarze:
        eTresc->setText(m_uslugi.nazwaObszaru ? m_uslugi.nazwaObszaru(w.ID) : QString());
        break;
    case kInformacjaRQ1:
        wybierz(w.SB);
        eTresc->setText(w.SS);
        break;
    case kJazda:
    case kPostoj:
        // setEditText has an effect only on an editable combo, so the layout of these kinds must
        // leave tylkoWybor off.
        cbOpis->setEditText(QString::number(w.ID));
        eTresc->setText(w.SS);
        break;
    case kPobytWKorytarzu:
    case kBrakPobytuWKorytarzu:
        eTresc->setText(m_uslugi.nazwaKorytarza ? m_uslugi.nazwaKorytarza(w.ID) : QString());
        break;
    default:
        break;
    }
    m_ladowanie = false;
}

// Loading happens on showing, so Warunek has to be filled in beforehand; choices left from an
// earlier opening are replaced.
void TOEV_RpPrzedDefMoment::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TOEV_RpPrzedDefMoment::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled field opens no picker. The event is still passed on, so the line edit handles the
    // click normally.
    if (watched == eTresc && event->type() == QEvent::MouseButtonRelease && eTresc->isEnabled())
        eTrescClick();
    return QDialog::eventFilter(watched, event);
}

// Opens the area or corridor picker if the kind uses one; for other kinds a click does nothing
// extra. The picked id goes straight into Warunek, because Button1Click puts no id into TPola and
// Potwierdz can get it only from the condition it is given. An area pick without a choice leaves
// the id and the text alone.
void TOEV_RpPrzedDefMoment::eTrescClick()
{
    const TUklad u = Uklad(Zaznaczony());
    if (u.wyborObszaru && m_uslugi.wybierzObszar) {
        if (const auto obszar = m_uslugi.wybierzObszar()) {
            Warunek.ID = obszar->first;
            eTresc->setText(obszar->second);
        }
    } else if (u.wyborKorytarza && m_uslugi.wybierzKorytarz) {
        const auto [id, nazwa] = m_uslugi.wybierzKorytarz();
        Warunek.ID = id;
        eTresc->setText(nazwa);
    }
}

void TOEV_RpPrzedDefMoment::bOdswiezOpisyClick()
{
    if (m_uslugi.odswiezOpisy)
        m_uslugi.odswiezOpisy();
    // Reads the lists again through the services, which also clears the current choice in cbOpis.
    UlozPola();
}

TStanyTacho TOEV_RpPrzedDefMoment::stanyTacho() const
{
    TStanyTacho s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = Tacho[i]->isChecked();
    return s;
}

// Potwierdz receives the previous condition along with the fields, so the id set by a picker
// reaches it. The slots are passed as combo indexes 0..2, not as the 1..3 that FormShow reads from
// ID. Wynik is set before accept, so it is already 1 when the dialog closes.
void TOEV_RpPrzedDefMoment::Button1Click()
{
    TPola p;
    p.rodzaj = Zaznaczony();
    p.opis = cbOpis->currentText();
    p.tresc = eTresc->text();
    p.slotWejscia = cbObszarInKAT->currentIndex();
    p.slotWyjscia = cbObszarOutKat->currentIndex();
    p.tacho = stanyTacho();
    Warunek = Potwierdz(Warunek, p);
    Wynik = 1;
    accept();
}
