/*
 * Holds the program's commands as one constant table and finds a command in it by its text id.
 * build fills the table row by row through P; TabelaPolecen runs it once, on the first call, and
 * ZnajdzPolecenie searches the result. A row's menu number is a position in the list that
 * MenuGlowne returns, with -1 for commands that sit in no menu. The table only describes the
 * commands: opening a window or testing a condition is left to the code that reads it.
 * ListaPojazdowZD stands apart and turns a vehicle list into sorted text lines.
 */
#include "shell/TabelaPolecen.h"

#include <QStringList>

#include <algorithm>

namespace velmo {

namespace {

using S = SposobOtwarcia;
using W = WarunekPolecenia;

// Builds one row. The values go into TPolecenie by position, so their order here must follow the
// order of its fields. The id and the class text pass through fromLatin1, which is right only for
// Latin-1 characters, so they are kept to plain ASCII; captions with Polish letters come in as
// QString. A row that gives neither of the last two arguments gets S::Okno and W::Brak.
TPolecenie P(const char *id, int menu, const QString &podpis, int funkcja, bool edycja,
             int sprawdza, const char *klasa, S sposob = S::Okno, W warunek = W::Brak)
{
    return TPolecenie{QString::fromLatin1(id), menu, podpis, funkcja, edycja, sprawdza,
                      QString::fromLatin1(klasa), sposob, warunek};
}

// The id is the key of a row, and nothing here checks that it is unique: ZnajdzPolecenie returns
// the first match, so a repeated id would hide the later row. The number in funkcja is no key,
// since several rows share one, for example 52 in Edycja.Kierowcy and Edycja.HandlowcyAktywnosci.
std::vector<TPolecenie> build()
{
    // Passed as edycja, it stores false in the row. Every W::Ukryte row carries it, but so do rows
    // with no condition, such as Edycja.RolnictwoObszary, so the flag and the condition have to be
    // read separately.
    const bool never = false;
    std::vector<TPolecenie> t;
    // "    Plik    "
    t.push_back(P("Plik.AdresySerwerow", 0, QStringLiteral("Adresy serwerów"), 82, true, 82,
                  "AdresySerwerow", S::Wlasne));
    t.push_back(P("Plik.OpcjeZaawansowane", 0, QStringLiteral("Opcje zaawansowane"), 81, true, 81,
                  "TOOpcjeZaawansowane", S::Modalnie));
    t.push_back(P("Plik.PrzekroczeniaGranic", 0,
                  QStringLiteral("Pobierz plik z przekroczeniami granic"), 0, true, 0,
                  "TOPobranieCSVPrzekrGranic"));
    // With S::Wlasne the class text may be a bare word, such as "Wyjscie" or "Trasy", or a dotted
    // pair, such as "TOZarzadzanieSledzeniem.NowyPodgladPojazdu". A reader has to look at sposob
    // before taking the text for a class name.
    t.push_back(P("Plik.Wyjscie", 0, QStringLiteral("Wyjście"), 0, true, 0, "Wyjscie", S::Wlasne));
    // "   Edycja   "
    t.push_back(P("Edycja.Pojazdy", 1, QStringLiteral("Pojazdy"), 51, true, 0,
                  "TOZarzadzanieSledzeniem.NowyPodgladPojazdu", S::Wlasne));
    t.push_back(P("Edycja.Kierowcy", 1, QStringLiteral("Kierowcy"), 52, true, 52,
                  "TOEdycjaKierowcow", S::Modalnie));
    // the area editor's model is created at start; its window is shown modally through it
    t.push_back(P("Edycja.Obszary", 1, QStringLiteral("Obszary"), 53, true, 53, "EdycjaObszarow",
                  S::Wlasne));
    t.push_back(P("Edycja.RolnictwoObszary", 1, QStringLiteral("Rolnictwo - Obszary"), 67, never,
                  0, "TOQarn_RolnEdycjaObszarow"));
    t.push_back(P("Edycja.OkresyZaawansowane", 1, QStringLiteral("Okresy zaawansowane"), 54, true,
                  54, "TODefOkresZaawDB", S::Modalnie));
    t.push_back(P("Edycja.Trasy", 1, QStringLiteral("Trasy"), 55, true, 55, "TOTrasyEdycja"));
    t.push_back(P("Edycja.ZleceniaDobowe", 1, QStringLiteral("Zlecenia dobowe"), 23, true, 0,
                  "TOZlec24_KalTydz", S::Wlasne));
    t.push_back(P("Edycja.FakturyTankowan", 1, QStringLiteral("Faktury tankowań"), 58, true, 58,
                  "TOFakturyTankowan", S::Modalnie));
    t.push_back(P("Edycja.StrefyAlarmy", 1, QStringLiteral("Strefy / alarmy"), 59, true, 59,
                  "TOPojazdyStrefyEDx", S::Modalnie));
    t.push_back(P("Edycja.PlanyTras", 1, QStringLiteral("Plany tras"), 60, true, 60,
                  "TOPlanyTras_Kalendarz", S::Modalnie));
    t.push_back(P("Edycja.DniWolne", 1, QStringLiteral("Dni wolne"), 63, true, 0, "TODniSpec_Kal",
                  S::Modalnie));
    t.push_back(P("Edycja.TerminarzPojazdu", 1, QStringLiteral("Terminarz pojazdu"), 61, true, 61,
                  "TOGrafikPojED"));
    // Shares 61 in both numbers with Edycja.TerminarzPojazdu above; only the id, the caption and
    // the class text tell the two apart. A search by funkcja would stop at the first.
    t.push_back(P("Edycja.TerminarzPojazdow", 1, QStringLiteral("Terminarz pojazdów"), 61, true, 61,
                  "TOTerminarzPojazdow"));
    t.push_back(P("Edycja.KomunikatorMenu", 1, QStringLiteral("Komunikator: Edycja menu"), 62,
                  true, 0, "TORQ1EDMenu", S::Modalnie));
    t.push_back(P("Edycja.Korytarze", 1, QStringLiteral("Korytarze"), 64, true, 0, "Korytarze",
                  S::Wlasne));
    t.push_back(P("Edycja.KorytarzZObszarow", 1,
                  QStringLiteral("Utwórz korytarz z obszarów i adresów"), 64, true, 64,
                  "TOKorytarzTworzenieObszAdr", S::Modalnie));
    t.push_back(P("Edycja.BazaKodowRFID", 1, QStringLiteral("Baza kodów RFID"), 86, never, 0,
                  "TOEwidencjaKodow"));
    t.push_back(P("Edycja.HandlowcyAktywnosci", 1, QStringLiteral("Handlowcy - lista aktywności"),
                  52, never, 0, "TOQarn_AppMobil_ListaAktywnosci", S::Modalnie));
    t.push_back(P("Edycja.Komponenty", 1, QStringLiteral("Komponenty"), 51, never, 0,
                  "TOEdycjaKomponentow"));
    t.push_back(P("Edycja.Zlecenia", 1, QStringLiteral("Zlecenia"), 68, true, 0,
                  "TONW_EdycjaZlecenia"));
    // S::Okno is the default, yet it has to be written out: C++ cannot skip an argument to reach
    // the one after it.
    t.push_back(P("Edycja.Klienci", 1, QStringLiteral("Klienci"), 0, never, 0,
                  "TLMEdycjaKlientowForm", S::Okno, W::Ukryte));
    t.push_back(P("Edycja.MobileAktywnosci", 1, QStringLiteral("Mobile - Lista aktywności "), 69,
                  never, 0, "TOQarn_AppMobil_ListaAktywnosci", S::Modalnie));
    // The one row where sprawdza is not 0 and differs from funkcja (57 against 0). Code that took
    // one number for the other would go wrong here.
    t.push_back(P("Edycja.Ikony", 1, QStringLiteral("Ikony"), 0, never, 57, "Ikony", S::Wlasne,
                  W::Ukryte));
    // "  Podgląd  "
    t.push_back(P("Podglad.Pojazdy", 2, QStringLiteral("Pojazdy"), 1, true, 0, "PodgladPojazdow",
                  S::Wlasne));
    t.push_back(P("Podglad.Sledzenie", 2, QStringLiteral("Śledzenie pojazdów na mapie"), 2, true,
                  0, "Sledzenie", S::Wlasne));
    t.push_back(P("Podglad.ZarzadzaniePojazdem", 2, QStringLiteral("Zarządzanie pojazdem"), 3,
                  true, 0, "TOZarzadzanieSledzeniem.NowyPodgladPojazdu", S::Wlasne));
    t.push_back(P("Podglad.Komponenty", 2, QStringLiteral("Komponenty"), 2, never, 0,
                  "TOKomponenty_Podglad"));
    t.push_back(P("Podglad.StrefyAlarmy", 2, QStringLiteral("Strefy / alarmy"), 4, true, 0,
                  "TOStrefy_RaportAkt"));
    t.push_back(P("Podglad.ZleceniaDobowe", 2, QStringLiteral("Zlecenia dobowe"), 5, true, 0,
                  "TOZlec24_RaportAkt"));
    t.push_back(P("Podglad.StanFloty", 2, QStringLiteral("Stan floty"), 6, true, 0, "StanFloty",
                  S::Wlasne));
    t.push_back(P("Podglad.Zlecenia", 2, QStringLiteral("Zlecenia"), 36, true, 0,
                  "TONW_ZleceniaPodglad"));
    t.push_back(P("Podglad.Komunikacja", 2, QStringLiteral("Komunikacja"), 85, true, 85,
                  "TOKomRQ2_Panel"));
    t.push_back(P("Podglad.SMSKontakt", 2, QStringLiteral("SMS kontakt"), 84, true, 84,
                  "TOKomSMS_Panel"));
    // "  Raporty  "
    t.push_back(P("Raporty.Wykresy", 3, QStringLiteral("Wykresy (zdarzenia / wykres paliwa)"), 11,
                  true, 11, "TOLM_Wykresy"));
    t.push_back(P("Raporty.Eksploatacja", 3, QStringLiteral("Eksploatacja"), 13, true, 13,
                  "TOEV_RaportOgolny"));
    // Here funkcja is 14 and sprawdza 0, while Raporty.PrzejazdyStary and Guzik.Przejazdy carry 14
    // in both. The three rows also differ in class text and in the way of opening.
    t.push_back(P("Raporty.Przejazdy", 3, QStringLiteral("Przejazdy"), 14, true, 0, "Przejazdy",
                  S::Wlasne));
    t.push_back(P("Raporty.Przedzialy", 3, QStringLiteral("Przedziały"), 21, true, 21,
                  "TOEV_RaportPrzedzialow"));
    t.push_back(P("Raporty.CzasPracy", 3, QStringLiteral("Czas pracy kierowców"), 15, true, 15,
                  "TOEV_RaportCzasuPracy"));
    t.push_back(P("Raporty.Statystyki", 3, QStringLiteral("Statystyki"), 16, true, 16,
                  "TOEV_RaportStatystyczny"));
    t.push_back(P("Raporty.AnalizaStyluJazdy", 3, QStringLiteral("Analiza stylu jazdy kierowców"),
                  0, never, 0, "TORaportyStatystyczne", S::Okno, W::Ukryte));
    t.push_back(P("Raporty.RaportStref", 3, QStringLiteral("Raport stref"), 18, true, 18,
                  "TOStrefy_RaportHist"));
    t.push_back(P("Raporty.PlanyTras", 3, QStringLiteral("Plany tras"), 19, true, 19,
                  "TOPlanyTras_Raport"));
    t.push_back(P("Raporty.Wizyty", 3, QStringLiteral("Wizyty"), 20, true, 20,
                  "TOEV_RpOdwiedzinObs"));
    t.push_back(P("Raporty.ZleceniaDobowe", 3, QStringLiteral("Zlecenia dobowe"), 23, true, 0,
                  "TOZlec24_RaportHist"));
    t.push_back(P("Raporty.Koszty", 3, QStringLiteral("Koszty"), 24, true, 0, "TORaportPaliwowy"));
    t.push_back(P("Raporty.StacjaPaliw", 3, QStringLiteral("Stacja paliw"), 25, true, 25,
                  "TOEV_RaportDystrybutorow"));
    t.push_back(P("Raporty.StylJazdy", 3, QStringLiteral("Styl jazdy"), 17, true, 0,
                  "TOEV_RaportStyliJazdy"));
    t.push_back(P("Raporty.KartyDrogowe", 3, QStringLiteral("Karty drogowe"), 26, true, 0,
                  "TOEV_KartyDrogowe"));
    t.push_back(P("Raporty.KodyRFID", 3, QStringLiteral("Raport kodów RFID"), 32, never, 0,
                  "TOEV_RaportKodowKres"));
    t.push_back(P("Raporty.PlikDDD", 3, QStringLiteral("Intepretacja pliku DDD"), 27, true, 0,
                  "TORaportCzasuPracy_ddd"));
    t.push_back(P("Raporty.JazdyPrywatne", 3, QStringLiteral("Jazdy prywatne"), 33, never, 0,
                  "TOEV_RaportMiesieczny"));
    t.push_back(P("Raporty.Komunikacja", 3, QStringLiteral("Komunikacja"), 31, never, 0,
                  "TOEV_RaportKomunikacji"));
    t.push_back(P("Raporty.TabelePrzestawne", 3, QStringLiteral("Tabele przestawne"), 29, never, 0,
                  "TOEV_RaportStatystycznyNowy"));
    t.push_back(P("Raporty.Ecodriving", 3, QStringLiteral("Ecodriving"), 30, true, 0,
                  "TOEV_RaportEcoDriving3"));
    t.push_back(P("Raporty.Diety", 3, QStringLiteral("Diety"), 28, true, 0, "TORaportDiet"));
    t.push_back(P("Raporty.EksploatacjaMaszyn", 3, QStringLiteral("Eksploatacja maszyn"), 34, never,
                  0, "TOQarn_EV_RaportOgRolnictwo"));
    t.push_back(P("Raporty.PolaIMaszyny", 3, QStringLiteral("Pola i maszyny"), 35, never, 0,
                  "TOQarn_EV_RolnZestawienie"));
    t.push_back(P("Raporty.ProtokolyZO", 3, QStringLiteral("Protokoły zdawczo - odbiorcze"), 31,
                  never, 0, "TOQarn_RaportPrzekazania"));
    t.push_back(P("Raporty.Zlecenia", 3, QStringLiteral("Zlecenia"), 36, true, 0,
                  "TONW_RaportZlecen"));
    t.push_back(P("Raporty.RaportPaliwa", 3, QStringLiteral("Raport paliwa"), 24, never, 0,
                  "TONW_RaportPaliwa"));
    t.push_back(P("Raporty.CzasPracyId", 3, QStringLiteral("Czas pracy (identyfikacja prosta)"),
                  15, true, 15, "TOEV_RaportDallas2"));
    t.push_back(P("Raporty.TrasyPojazdow", 3, QStringLiteral("Trasy pojazdów"), 12, true, 12,
                  "Trasy", S::Wlasne));
    t.push_back(P("Raporty.WyslaneSMS", 3, QStringLiteral("Raport wysłanych SMS"), 22, true, 0,
                  "TORaportWyslanychSMS", S::Modalnie));
    t.push_back(P("Raporty.PrzejazdyStary", 3, QStringLiteral("Raport przejazdów (stary)"), 14,
                  true, 14, "TORaportPrzejazdow", S::Gotowe));
    t.push_back(P("Raporty.ZleceniaOvrum", 3, QStringLiteral("Zlecenia (Ovrum)"), 0, never, 0,
                  "TOOvrum_Zlec1", S::Okno, W::Ukryte));
    t.push_back(P("Raporty.StyleJazdyStary", 3, QStringLiteral("Style jazdy (stary)"), 0, never, 0,
                  "TORaportyStatystyczne", S::Okno, W::Ukryte));
    t.push_back(P("Raporty.RaportyOkresowe", 3, QStringLiteral("Konfiguracja raportów okresowych"),
                  86, true, 0, "TORaportyOkresoweKonf", S::Modalnie));
    // " Zaawansowane "
    t.push_back(P("Zaaw.AdresySerwerow", 4, QStringLiteral("Adresy serwerów"), 82, true, 82,
                  "AdresySerwerow", S::Wlasne));
    t.push_back(P("Zaaw.Sublicencje", 4, QStringLiteral("Edycja sublicencji"), 83, true, 83,
                  "TOSublicencjeEdycja", S::Modalnie));
    t.push_back(P("Zaaw.SMSKontakt", 4, QStringLiteral("SMS kontakt"), 84, true, 84,
                  "TOKomSMS_Panel"));
    t.push_back(P("Zaaw.KomunikacjaZKierowca", 4, QStringLiteral("Komunikacja z kierowcą"), 85,
                  true, 85, "TOKomRQ2_Panel"));
    // A second entry for Plik.OpcjeZaawansowane: all but the id and the menu is the same, so a
    // change to one row normally has to be made in the other. Plik.AdresySerwerow and
    // Raporty.RaportyOkresowe have such twins in this menu too.
    t.push_back(P("Zaaw.OpcjeZaawansowane", 4, QStringLiteral("Opcje zaawansowane"), 81, true, 81,
                  "TOOpcjeZaawansowane", S::Modalnie));
    t.push_back(P("Zaaw.RaportyOkresowe", 4, QStringLiteral("Konfiguracja raportów okresowych"), 86,
                  true, 0, "TORaportyOkresoweKonf", S::Modalnie));
    t.push_back(P("Zaaw.Skorka", 4, QStringLiteral("Skórka"), 81, true, 0, "TOWyborSkorki",
                  S::Modalnie));
    t.push_back(P("Zaaw.FunkcjonalnoscProgramu", 4, QStringLiteral("Funkcjonalność programu"), 87,
                  true, 0, "FunkcjonalnoscProgramu", S::Wlasne));
    t.push_back(P("Zaaw.OdczytDDD", 4, QStringLiteral("Odczyt DDD"), 89, true, 0,
                  "TOPobieranieDDD"));
    // W::SerweEdit stands on this row and the next alone; the other rows have no condition or
    // W::Ukryte.
    t.push_back(P("Zaaw.ZaufaneOkresy", 4, QStringLiteral("Zaufane okresy zdarzeń"), 0, true, 0,
                  "TOTrustedRAWMagane", S::Okno, W::SerweEdit));
    t.push_back(P("Zaaw.PrzeliczanieDanych", 4, QStringLiteral("Przeliczanie danych"), 0, true, 0,
                  "TOTechPrzeliczStyleJazdy", S::Okno, W::SerweEdit));
    t.push_back(P("Zaaw.DaniaIntegracja", 4, QStringLiteral("Dania - integracja"), 0, true, 0,
                  "TODaniaSetSN", S::Modalnie));
    t.push_back(P("Zaaw.SENTIntegracja", 4, QStringLiteral("SENT - integracja"), 0, true, 0,
                  "TOSENT_PanelDef"));
    // commands of tool buttons that no menu item carries
    t.push_back(P("Guzik.Pojazdy", -1, QStringLiteral("Pojazdy"), 1, true, 0,
                  "TOZarzadzanieSledzeniem.NowyPodgladParametrow", S::Wlasne));
    t.push_back(P("Guzik.Przejazdy", -1, QStringLiteral("Przejazdy"), 14, true, 14,
                  "TOEV_Przejazdy"));
    t.push_back(P("Guzik.Szczegoly", -1, QStringLiteral("Szczegóły"), 11, true, 11,
                  "TORaportSzczegolowy", S::Gotowe));
    // the older one-vehicle operation report, beside the older trips report's command
    t.push_back(P("Raporty.EksploatacjaStary", 3, QStringLiteral("Raport eksploatacji (stary)"), 13,
                  true, 13, "TORaportEksploatacji", S::Gotowe));
    // The last row has menu 3 although rows of menu 4 and -1 come before it, so the rows of a menu
    // are not one unbroken run; picking them has to compare the menu field.
    return t;
}

} // namespace

// The positions carry the meaning: a row with menu 3 belongs under "  Raporty  ", and no row
// points at positions 5 and 6. A title inserted in the middle would move the commands of each
// later menu under the wrong heading. The blanks are part of the texts, so a comparison has to
// include them.
const QStringList &MenuGlowne()
{
    static const QStringList menus = {QStringLiteral("    Plik    "), QStringLiteral("   Edycja   "),
                                      QStringLiteral("  Podgląd  "),  QStringLiteral("  Raporty  "),
                                      QStringLiteral(" Zaawansowane "), QStringLiteral("Pomoc"),
                                      QStringLiteral("Funkcjonalność")};
    return menus;
}

const std::vector<TPolecenie> &TabelaPolecen()
{
    // Built on the first call, and by the language's rule only once even when threads call
    // together. The vector is const from then on, so pointers to its rows stay valid as long as
    // the static lives.
    static const std::vector<TPolecenie> table = build();
    return table;
}

// Compares the whole id with its case, so "plik.wyjscie" does not find "Plik.Wyjscie". An unknown
// or empty id gives nullptr, which the caller has to check for. The row found still belongs to the
// table and must not be deleted.
const TPolecenie *ZnajdzPolecenie(const QString &id)
{
    for (const TPolecenie &p : TabelaPolecen())
        if (p.id == id)
            return &p;
    return nullptr;
}

QStringList ListaPojazdowZD(const std::vector<TPojazdListy> &pojazdy, int klu)
{
    QStringList lines;
    for (const TPojazdListy &p : pojazdy) {
        // 40000 is the lowest serial number kept: 39999 is skipped, and so is a vehicle whose name
        // begins with "*", whatever its number.
        if (p.sn <= 39999 || p.nazwa.startsWith(u'*'))
            continue;
        // Vehicle 40001 with id 7, klu 3 and the name "Bus" becomes "40001;7;3;Bus;". The name
        // goes in last because each arg call replaces the lowest marker left in the text: a "%2"
        // inside a name put in earlier would be replaced by a later call.
        lines.append(QStringLiteral("%1;%2;%3;%4;").arg(p.sn).arg(p.id).arg(klu).arg(p.nazwa));
    }
    // Sorted as text, not by number: a line with 100000 comes before one with 40000, because "1"
    // is below "4".
    lines.sort();
    return lines;
}

} // namespace velmo
