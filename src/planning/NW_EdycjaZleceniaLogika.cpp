/*
 * Carries the order editor's work without its controls: choosing the stage-type set, numbering new
 * orders, shelving and reopening drafts, and switching vehicles. The free functions at the top
 * only parse and compute, and uzupelnij ties the editor to the program's globals through
 * replaceable functions. Zlecenie is the single order being edited; IndeksNiewyslanego names the
 * draft it was opened from, or -1, and decides whether shelving adds an entry or updates one.
 * UtworzFolderEdycji has to run before options and drafts are read, because it sets their paths.
 * Once the order map reports ready, MapaZainicjowana picks the order to show. Results reach the
 * window through the callbacks in widok, where an empty one is skipped.
 */
#include "planning/NW_EdycjaZleceniaLogika.h"

#include "core/Logi.h"
#include "core/PlikIni.h"
#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVDane.h"
#include "maps/NW_MapaGoogle.h"
#include "planning/NW_EdycjaZleceniaAlarmy.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "server/StanyPojazdow.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/XMLDataBin.h"
#include "shell/Ikony.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "tables/BXML_Komponenty.h"

#include <QDir>
#include <QDomDocument>

#include <cmath>
#include <span>

namespace velmo::zlecenia {

QByteArray PlikZLinii(const QByteArray &linia)
{
    const qsizetype i = linia.indexOf(';');
    // A line without ";" is taken whole as a file name; "Zestaw;12-a.xml" gives "12-a.xml", and a
    // second ";" would stay in the name.
    return i < 0 ? linia : linia.mid(i + 1);
}

int WersjaZestawu(const QByteArray &plik)
{
    const qsizetype i = plik.indexOf('-');
    // Covers a missing dash and a leading one, so "-5.xml" gives 0.
    if (i <= 0)
        return 0;
    bool ok = false;
    const int n = plik.left(i).trimmed().toInt(&ok);
    // The whole trimmed prefix has to be an integer that fits: " 12 -a.xml" gives 12, while
    // "v12-a.xml" and an overflowing number give 0.
    return ok ? n : 0;
}

TWybranyZestaw WybierzNajnowszyZestaw(const QList<QByteArray> &linie)
{
    TWybranyZestaw w;
    if (linie.isEmpty())
        return w;
    // The first line is the fallback, so a non-empty listing yields a usable index even when no
    // name carries a version.
    w.indeks = 0;
    int najwieksza = 0;
    for (qsizetype i = 0; i < linie.size(); ++i) {
        const int n = WersjaZestawu(PlikZLinii(linie[i]));
        // Strictly greater, so equal versions keep the earlier line and a version of 0 or below is
        // passed over. Versions 0, 12, 7, 12 give indeks 1 and wersja 12.
        if (n > najwieksza) {
            najwieksza = n;
            w.indeks = int(i);
            w.wersja = n;
        }
    }
    return w;
}

std::optional<std::vector<TTypEtapu>> CzytajZestaw(const QByteArray &xml, QString *blad)
{
    // Each rejection goes through this one exit: the reason is written only when the caller passed
    // a place for it, and the result is empty.
    const auto nie = [&](const QString &b) -> std::optional<std::vector<TTypEtapu>> {
        if (blad)
            *blad = b;
        return std::nullopt;
    };
    // Checked before parsing, so an oversized document does not get built into a DOM tree in
    // memory.
    if (xml.size() > kMaksRozmiarZestawu)
        return nie(QStringLiteral("zestaw większy niż %1 bajtów").arg(kMaksRozmiarZestawu));
    QDomDocument doc;
    QString komunikat;
    int wiersz = 0, kolumna = 0;
    if (!doc.setContent(xml, &komunikat, &wiersz, &kolumna))
        return nie(QStringLiteral("%1 (wiersz %2, kolumna %3)")
                           .arg(komunikat)
                           .arg(wiersz)
                           .arg(kolumna));
    // the top-level node of that name; the document element normally
    QDomElement korzen;
    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement() && n.nodeName() == u"ZLECENIE_ZESTAW") {
            korzen = n.toElement();
            break;
        }
    if (korzen.isNull())
        return nie(QStringLiteral("brak elementu ZLECENIE_ZESTAW"));
    std::vector<TTypEtapu> typy;
    for (QDomElement e = korzen.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Tested before adding: 1000 types are accepted, and one more child rejects the whole
        // document instead of cutting the list short.
        if (int(typy.size()) >= kMaksTypowEtapow)
            return nie(QStringLiteral("ponad %1 rodzajów etapów").arg(kMaksTypowEtapow));
        // The display name comes first, the internal name second. An element without _TAG still
        // counts as a type, with an empty display name.
        typy.push_back({e.attribute(QStringLiteral("_TAG")), e.nodeName()});
    }
    // Callers can rely on a returned list holding at least one type.
    if (typy.empty())
        return nie(QStringLiteral("zestaw bez rodzajów etapów"));
    return typy;
}

std::vector<TTypEtapu> DomyslneTypyEtapow()
{
    return {{QStringLiteral("Załadunek"), QStringLiteral("ZALADUNEK")},
            {QStringLiteral("Rozładunek"), QStringLiteral("ROZLADUNEK")}};
}

std::uint32_t KolorWeb(std::uint32_t c)
{
    // Swaps the lowest and third bytes and drops the highest: 0x00112233 becomes 0x332211.
    // Applying it twice gives back the low 24 bits.
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

QString TekstIkonyPojazdu(std::int32_t slowo1, std::int32_t slowo2,
                          const std::function<QString(int)> &nazwaIkony)
{
    std::uint32_t odcien = 0, kolor = 0;
    std::int32_t numer = -1;
    Robocze::IkonaPojazduDekoduj(slowo1, slowo2, odcien, kolor, numer);
    // The colours go into the text as decimal numbers: a pure red COLORREF of 255 becomes
    // 16711680. The first %1 stays empty when no name function is given.
    return QStringLiteral("src=gfx/pojazdy/%1.png&fcolor=%2&bcolor=%3")
            .arg(nazwaIkony ? nazwaIkony(numer) : QString())
            .arg(KolorWeb(kolor))
            .arg(KolorWeb(odcien));
}

TVehicleInfo
InformacjeZeStanu(const TStanPojazdu *stan, const std::function<QString()> &ikona,
                  const std::function<QString(const std::function<std::int64_t(int)> &)> &przyczepy)
{
    TVehicleInfo v;
    if (!stan)
        return v;
    const TRekZdarzenieStare &z = stan->Stan;
    // Only four zero parts together mean "no position"; a single zero part is a legitimate
    // coordinate. The icon text is built inside this branch, so the vehicle lookup behind it is
    // skipped for a vehicle that cannot be placed.
    if (z.SzerokoscDDMM() != 0 || z.SzerokoscUlamek() != 0 || z.DlugoscDDMM() != 0
        || z.DlugoscUlamek() != 0) {
        v.Lat = Robocze::DDMMNaStopnie(z.SzerokoscDDMM(), z.SzerokoscUlamek());
        v.Lon = Robocze::DDMMNaStopnie(z.DlugoscDDMM(), z.DlugoscUlamek());
        if (ikona)
            v.IconParams = ikona();
    }
    // the data-item block of the last update, when it was read (kind 7 in its first word)
    if (velmo::le::czytaj<std::int32_t>(stan->BlokP7.data()) != 7)
        return v;
    const std::span<const std::uint8_t> obszar = PomoceEV::ObszarDanych(stan->BlokP7);
    const auto dana = [obszar](int id) {
        return PomoceEV::DanaZBloku(obszar, id);
    };
    // The search result decides, not the item's value: when item 35 is found it is used whatever
    // it holds, and item 33 is read only otherwise.
    v.DriverId = PomoceEV::ZnajdzDanaWBloku(obszar, 35) > 0 ? std::int32_t(dana(35))
                                                            : std::int32_t(dana(33));
    if (przyczepy)
        v.Trailer = przyczepy(dana);
    return v;
}

std::optional<TOsCzasuZlecenia> OsCzasu(const TNW_Commision &z)
{
    if (z.StageCount() == 0)
        return std::nullopt;
    TOsCzasuZlecenia o;
    // Both ends start from a real arrival, which is why the empty order has to be turned away
    // first. The stages need not be sorted by time.
    TDateTime pierwszy = z.Stage(0)->Arrival, ostatni = pierwszy;
    for (const auto &s : z.Stages) {
        pierwszy = std::min(pierwszy, s->Arrival);
        ostatni = std::max(ostatni, s->Arrival);
        // Times are counted in days, so 10.0 / 1440.0 is ten minutes. An arrival at 12:00 with
        // tolerance 0 gives an item from 11:50 to 12:10.
        const TDateTime t = s->Tolerance != 0 ? s->Tolerance : 10.0 / 1440.0;
        o.Elementy.push_back(
                {s->Name + QStringLiteral(": ") + s->Address, s->Arrival - t, s->Arrival + t});
    }
    // The range follows the arrivals alone, without the tolerances. Arrivals 45000.25 and 45001.5
    // give Od 45000 and Do one second before 45002, so the axis ends within the last day.
    o.Od = std::floor(pierwszy);
    o.Do = std::floor(ostatni) + 1 - 1.0 / 86400.0;
    return o;
}

} // namespace velmo::zlecenia

namespace {

using namespace velmo::zlecenia;

// Fills only the functions left empty, so a caller can replace one service and keep the rest. The
// defaults look at the global objects when they are called, not here; those objects may be created
// later, and while one is null the names come out empty.
TNW_EdycjaZleceniaLogika::Uslugi uzupelnij(TNW_EdycjaZleceniaLogika::Uslugi u)
{
    if (!u.listaPlikow)
        u.listaPlikow
                = [](const QByteArray &folder, const QByteArray &maska, QList<QByteArray> &lista) {
                      TOXMLDataBin bin;
                      return bin.SynchroListaPlikow(folder, maska, lista);
                  };
    if (!u.funkcjaAktywna)
        u.funkcjaAktywna = [](int n) {
            return velmo::CzyFunkcjaAktywna(n);
        };
    if (!u.nazwaPojazdu)
        u.nazwaPojazdu = [](std::int32_t id) {
            return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
        };
    if (!u.nazwaKierowcy)
        u.nazwaKierowcy = [](std::int32_t id) {
            return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(id) : QString();
        };
    if (!u.nazwaKierowcyPojazdu)
        u.nazwaKierowcyPojazdu = [](std::int32_t p, std::int32_t k) {
            return OCacheDanychB ? OCacheDanychB->NazwaKierowcyPojazdu(p, k) : QString();
        };
    if (!u.informacjeOPojezdzie)
        u.informacjeOPojezdzie = [](std::int32_t id) {
            // Without the transmission object the state is null, which InformacjeZeStanu turns
            // into an empty info.
            const TStanPojazdu *stan = OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
            const auto ikona = [id] {
                // A vehicle missing from the database still gets an icon text, decoded from two
                // zero words.
                const TRekWBPojazd *p = OWarstwaBaz ? OWarstwaBaz->PojazdWgId(id) : nullptr;
                return TekstIkonyPojazdu(p ? p->IKHI : 0, p ? p->IKLO : 0, [](int numer) {
                    return ListaIkonPojazdow ? ListaIkonPojazdow->NazwaIkony(numer)
                                             : QStringLiteral("0001truck");
                });
            };
            const auto przyczepy = [](const std::function<std::int64_t(int)> &dana) {
                // the window's own instance of the table, as read now (kind 1 includes item 59)
                TOBXML_Komponenty komponenty;
                komponenty.WczytajZIndeksem();
                return komponenty.NazwyPodlaczonych(dana, 1);
            };
            return InformacjeZeStanu(stan, ikona, przyczepy);
        };
    if (!u.teraz)
        u.teraz = [] {
            return velmo::now();
        };
    return u;
}

} // namespace

// Members are built in the order the class declares them, so the services are complete and the
// public state exists before m_mapy receives *this. The widok callbacks are still empty at this
// point; the window sets them afterwards.
TNW_EdycjaZleceniaLogika::TNW_EdycjaZleceniaLogika(TMagazynZlecen &magazyn, Uslugi uslugi,
                                                   TExternalContainer *mostMapy,
                                                   TExternalContainer *mostMapyEtapow)
    : m_magazyn(magazyn)
    , m_uslugi(uzupelnij(std::move(uslugi)))
    , m_mostMapy(mostMapy)
    , m_mostMapyEtapow(mostMapyEtapow)
    , m_mapy(std::make_unique<TNW_EdycjaZleceniaMapy>(*this, mostMapy, mostMapyEtapow))
{
    // the route either page computed goes to the sending, which goes on when it waits for one
    m_mapy->przyjmijTrase = [this](const QByteArray &trasa, const QByteArray &reszta,
                                   const QString &tytul, int dist, int time, int target) {
        // The argument order changes here: the page gives distance before time, PrzyjmijTrase
        // takes time before distance. Both are integers, so the compiler would not notice a swap.
        PrzyjmijTrase(QString::fromLatin1(trasa), QString::fromLatin1(reszta),
                      QString::number(target), time, dist, tytul);
    };
    // a route from the tracking window is built once the order map stands and its new order began
    m_mapy->zastosujOczekujacaTrase = [this] {
        ZbudujOczekujacaTrase();
    };
}

// Defined here because the header only forward-declares TNW_EdycjaZleceniaMapy, and destroying the
// unique_ptr needs the complete type.
TNW_EdycjaZleceniaLogika::~TNW_EdycjaZleceniaLogika() = default;

TDateTime TNW_EdycjaZleceniaLogika::teraz() const
{
    return m_uslugi.teraz();
}

// Creates the storing object on first use and keeps it for the editor's lifetime. If
// UtworzFolderTemp has not run by then, the temp path is filled in here, though the folder itself
// is not created.
TZapisZlecenia &TNW_EdycjaZleceniaLogika::zapis()
{
    if (!m_zapis) {
        if (FolderTemp.isEmpty())
            FolderTemp = velmo::programPath(QStringLiteral("temp"));
        m_zapis = std::make_unique<TZapisZlecenia>(Zlecenie, m_magazyn, Niewyslane,
                                                   IndeksNiewyslanego, FolderTemp,
                                                   [](const QString &tekst, const QString &podpis) {
                                                       velmo::ui().showMessage(tekst, podpis);
                                                   });
        // The callbacks capture this, which holds because the editor owns m_zapis. They read widok
        // and the clock at call time, so a later change of widok takes effect.
        m_zapis->UstawPodpisStrony([this](const QString &t) { pokaz(widok.podpisStrony, t); });
        m_zapis->UstawZegar([this] { return teraz(); });
    }
    return *m_zapis;
}

bool TNW_EdycjaZleceniaLogika::WczytajSzablonZlecenia(const QString &plik)
{
    if (!zapis().WczytajSzablonZlecenia(plik))
        return false;
    PokazZlecenie();
    // Needed besides PokazZlecenie, which leaves the edit controls as they were when the order has
    // no stages.
    pokaz(widok.wlaczEdycje, true);
    pokaz(widok.podpisStrony, Zlecenie.CommisionNo);
    return true;
}

// --- creation ---

void TNW_EdycjaZleceniaLogika::UtworzFolderTemp()
{
    FolderTemp = velmo::programPath(QStringLiteral("temp"));
    if (!QDir().mkpath(FolderTemp))
        TraceBledow(QStringLiteral("Nie można utworzyć folderu %1").arg(FolderTemp));
}

// Each way out leaves TypyEtapow filled: a failed listing, an empty one, a failed download and an
// unreadable set all end in the two default types plus a message. WersjaZestawu is then left at
// its previous value.
void TNW_EdycjaZleceniaLogika::WczytajRodzajeEtapow()
{
    QList<QByteArray> linie;
    const int r = m_uslugi.listaPlikow(kFolderZestawow, "*.*", linie);
    const auto domyslne = [this](const QString &komunikat) {
        velmo::ui().showMessage(komunikat, kPodpisZestawu);
        TypyEtapow = DomyslneTypyEtapow();
    };
    if (r != 0) {
        TraceBledow(QStringLiteral("ZleceniaZestawy: lista plików nieudana (%1)").arg(r));
        domyslne(kBladZestawu);
        return;
    }
    if (linie.isEmpty()) {
        domyslne(kBrakZestawu);
        return;
    }
    const TWybranyZestaw w = WybierzNajnowszyZestaw(linie);
    // The listing is known to be non-empty here, so w.indeks cannot be -1.
    const QByteArray plik = PlikZLinii(linie[w.indeks]);
    QByteArray xml;
    const int p = m_magazyn.Pobierz(kFolderZestawow, plik, xml);
    QString blad;
    std::optional<std::vector<TTypEtapu>> typy;
    if (p == 0)
        typy = CzytajZestaw(xml, &blad);
    else
        blad = QStringLiteral("pobieranie nieudane (%1)").arg(p);
    if (!typy) {
        // a set that does not come or does not read is as good as none: the editor keeps working
        // with the two default types
        TraceBledow(QStringLiteral("ZleceniaZestawy\\%1: %2").arg(QString::fromLatin1(plik), blad));
        domyslne(kBladZestawu);
        return;
    }
    // Inside the class this name means the member, which hides the free function. It is set only
    // after the document has been read, and NoweZlecenie and PokazZlecenie stamp it on the order.
    if (w.wersja)
        WersjaZestawu = *w.wersja;
    TypyEtapow = std::move(*typy);
}

void TNW_EdycjaZleceniaLogika::UtworzFolderEdycji()
{
    FolderEdycji = velmo::programPath(QStringLiteral("edycja\\zlecenia"));
    if (!QDir().mkpath(FolderEdycji))
        TraceBledow(QStringLiteral("Nie można utworzyć folderu %1").arg(FolderEdycji));
    // Until this is set, ZapiszNiewyslane writes nothing and returns false without a message.
    PlikNiewyslanych = FolderEdycji + QStringLiteral("/niewyslane.txt");
}

QString TNW_EdycjaZleceniaLogika::PlikOpcji() const
{
    return FolderEdycji + QStringLiteral("/opcje.ini");
}

void TNW_EdycjaZleceniaLogika::WczytajOpcje()
{
    velmo::TPlikIni ini;
    ini.Czytaj(PlikOpcji()); // a missing file gives the defaults
    RodzajMapy = ini.CzytajLiczbe(QStringLiteral("OGOLNE"), QStringLiteral("Mapa"), 0);
    SzablonPojazdu = ini.CzytajTekst(QStringLiteral("OGOLNE"), QStringLiteral("SzablonPojazdu"),
                                     QStringLiteral("0"));
    // without the PTV maps only the Google page is offered
    if (!m_uslugi.funkcjaAktywna(90))
        RodzajMapy = 1;
    // Reports the value after the override above; the same value is what ZapiszOpcje later writes
    // to the file.
    pokaz(widok.rodzajMapy, RodzajMapy);
}

bool TNW_EdycjaZleceniaLogika::ZapiszOpcje() const
{
    // Starts from an empty object without reading the present file, so a further option has to be
    // added here as well as in WczytajOpcje.
    velmo::TPlikIni ini;
    ini.PiszTekst(QStringLiteral("OGOLNE"), QStringLiteral("SzablonPojazdu"), SzablonPojazdu);
    ini.PiszLiczbe(QStringLiteral("OGOLNE"), QStringLiteral("Mapa"), RodzajMapy);
    if (ini.Zapisz(PlikOpcji()))
        return true;
    TraceBledow(QStringLiteral("Nie można zapisać pliku %1").arg(PlikOpcji()));
    velmo::ui().showMessage(QStringLiteral("Nie można zapisać pliku ") + PlikOpcji(),
                            QStringLiteral("Zlecenia"));
    return false;
}

void TNW_EdycjaZleceniaLogika::WczytajNiewyslane()
{
    Niewyslane.Clear();
    Niewyslane.LoadFromFile(PlikNiewyslanych);
    odswiezNiewyslane();
}

void TNW_EdycjaZleceniaLogika::odswiezNiewyslane()
{
    // Rebuilt from the beginning so that entry i of the box remains draft i; OtworzNiewyslane uses
    // the box's index directly on the list.
    PozycjeNiewyslanych.clear();
    for (int i = 0; i < Niewyslane.Count(); ++i)
        PozycjeNiewyslanych << Niewyslane.Draft(i).CommisionNo;
    pokaz(widok.niewyslane, PozycjeNiewyslanych);
}

void TNW_EdycjaZleceniaLogika::Zakoncz()
{
    // Also adds the current order to the drafts when it belongs there. A failure here does not
    // stop the options from being written.
    ZapiszNiewyslane();
    ZapiszOpcje();
}

// --- operations ---

void TNW_EdycjaZleceniaLogika::NoweZlecenie(bool usunEtapy)
{
    // Turns Zlecenie into a new order in place and does not shelve the one it replaces; NoweClick
    // calls odlozBiezace first for that. The old number is cleared before storing so that the
    // order gets one of its own.
    Zlecenie.SentToRQ = false;
    Zlecenie.Route = false;
    Zlecenie.ClearNumber();
    Zlecenie.DayFolder = QString::fromLatin1(Robocze::DataTekstRRMMDD(teraz()));
    // the order is stored at once, with the stages it still holds: the store gives its number
    ZapiszZlecenie();
    Zlecenie.WersjaSzablonu = WersjaZestawu;
    pokaz(widok.podpisStrony, QStringLiteral("Zlecenie nr ") + Zlecenie.CommisionNo);
    if (usunEtapy) {
        // BiezacyEtap points at a stage of this order, so it must be reset together with the
        // stages or it would dangle.
        Zlecenie.ClearStages();
        Zlecenie.ClearRoute();
        BiezacyEtap = nullptr;
    }
    // Detaches the order from the draft opened before. With the old index kept, the next shelving
    // would overwrite that draft with the new order.
    IndeksNiewyslanego = -1;
}

bool TNW_EdycjaZleceniaLogika::dodajDoNiewyslanych()
{
    // an order the store never numbered cannot be opened again from a draft
    if (Zlecenie.SentToRQ || Zlecenie.Uid <= 0 || Niewyslane.Contains(Zlecenie))
        return false;
    // List and box both grow by one, which keeps their indexes equal without a rebuild.
    // IndeksNiewyslanego stays -1, so later calls for the same order come back here and are
    // stopped by Contains.
    Niewyslane.Add(Zlecenie);
    PozycjeNiewyslanych << Zlecenie.CommisionNo;
    pokaz(widok.niewyslane, PozycjeNiewyslanych);
    return true;
}

void TNW_EdycjaZleceniaLogika::odlozBiezace()
{
    if (Zlecenie.SentToRQ)
        return;
    if (IndeksNiewyslanego == -1)
        dodajDoNiewyslanych();
    else {
        // The order already has its own entry, which is refreshed in place; adding it would list
        // it twice.
        Niewyslane.Update(IndeksNiewyslanego, Zlecenie);
        odswiezNiewyslane();
    }
    ZapiszNiewyslane();
}

void TNW_EdycjaZleceniaLogika::noweBezEtapow()
{
    // Comes before the view calls, so that the stage list is redrawn from the already emptied
    // order.
    NoweZlecenie(true);
    pokaz(widok.wyczyscPolaEtapu);
    pokaz(widok.wlaczEdycje, false);
    Mapy().Uruchom(TNW_EdycjaZleceniaMapy::kMapaZlecenia,
                   velmo::zlecenia::skrypt::WyczyscZnaczniki());
    pokaz(widok.odswiezListeEtapow);
}

void TNW_EdycjaZleceniaLogika::NoweClick()
{
    // Shelving comes before the question because either answer starts a new order; "no" only means
    // that the stages are carried over into it.
    odlozBiezace();
    if (!velmo::ui().askYesNo(QStringLiteral("Czy usunąć również etapy zlecenia?"),
                              QStringLiteral("Zlecenia"))) {
        NoweZlecenie(false);
        return;
    }
    noweBezEtapow();
}

bool TNW_EdycjaZleceniaLogika::ZapiszNiewyslane()
{
    // Done before the path is checked, so the order appears in the box even when there is no file
    // to write.
    if (IndeksNiewyslanego == -1)
        dodajDoNiewyslanych();
    if (PlikNiewyslanych.isEmpty())
        return false;
    if (Niewyslane.SaveToFile(PlikNiewyslanych))
        return true;
    TraceBledow(QStringLiteral("Nie można zapisać pliku %1").arg(PlikNiewyslanych));
    velmo::ui().showMessage(QStringLiteral("Nie można zapisać pliku ") + PlikNiewyslanych,
                            QStringLiteral("Zlecenia"));
    return false;
}

void TNW_EdycjaZleceniaLogika::NiewyslaneClick(int indeks)
{
    if (indeks < 0)
        return;
    // the order being left joins the drafts first, so that the box and the list keep one index
    if (IndeksNiewyslanego == -1)
        dodajDoNiewyslanych();
    // The order being left was appended at the end, so indeks still means the entry the user
    // chose.
    ZapiszNiewyslane();
    OtworzNiewyslane(indeks);
}

void TNW_EdycjaZleceniaLogika::OtworzNiewyslane(int indeks)
{
    if (indeks < 0 || indeks >= Niewyslane.Count())
        return;
    IndeksNiewyslanego = indeks;
    const QString tekst = Niewyslane.DownloadOrderText(indeks, m_magazyn);
    if (!tekst.isEmpty()) {
        const TCommDraft d = Niewyslane.Draft(indeks);
        // The day folder and number are set after loading, so the draft's values win over whatever
        // the text brought. PokazZlecenie needs them in place, as it may fetch the route points.
        Zlecenie.LoadFromText(tekst);
        Zlecenie.DayFolder = d.DayFolder;
        Zlecenie.SetNumber(d.Uid);
        PokazZlecenie();
    } else {
        // the draft stays listed; maybe the store answers another time
        TraceBledow(QStringLiteral("Zlecenie %1: nie można pobrać, nowe zlecenie")
                            .arg(Niewyslane.Draft(indeks).CommisionNo));
        // This also sets IndeksNiewyslanego back to -1, so the new order does not get written over
        // the draft that could not be fetched.
        noweBezEtapow();
        pokaz(widok.fokusEtapu, -1);
    }
    // Serves both branches, and after a failed download replaces the longer caption set by
    // NoweZlecenie.
    pokaz(widok.podpisStrony, Zlecenie.CommisionNo);
}

void TNW_EdycjaZleceniaLogika::PokazZlecenie()
{
    // The order may have just been loaded, so a pointer to an earlier stage must not be kept.
    BiezacyEtap = nullptr;
    Zlecenie.WersjaSzablonu = WersjaZestawu;
    pokaz(widok.tekstPojazdu,
          Zlecenie.VehicleId < 1 ? QString() : m_uslugi.nazwaPojazdu(Zlecenie.VehicleId));
    pokaz(widok.tekstKierowcy,
          Zlecenie.DriverId < 1 ? QString() : m_uslugi.nazwaKierowcy(Zlecenie.DriverId));
    pokaz(widok.nazwaZlecenia, Zlecenie.Name);
    pokaz(widok.alarmyPojazdu);
    // The markers are cleared before any are added: each stage below adds one marker and then
    // places it by the stage's index, which only fits if numbering starts from an empty map.
    Mapy().Uruchom(TNW_EdycjaZleceniaMapy::kMapaZlecenia,
                   velmo::zlecenia::skrypt::WyczyscZnaczniki());
    pokaz(widok.odswiezListeEtapow);
    if (m_mostMapy)
        for (int i = 0; i < Zlecenie.StageCount(); ++i) {
            const TNW_CommisionStage *s = Zlecenie.Stage(i);
            m_mapy->DodajZnacznik();
            m_mapy->ZnacznikZPozycji(i, s->Lat, s->Lon);
        }
    // Failing to get the route points is only logged; the order is still shown with its stages.
    if (Zlecenie.Route && !Zlecenie.DownloadRoutePoints(m_magazyn))
        TraceBledow(
                QStringLiteral("Zlecenie %1: punkty trasy nie pobrane").arg(Zlecenie.CommisionNo));
    if (Zlecenie.StageCount() == 0) {
        pokaz(widok.fokusEtapu, -1);
        return;
    }
    pokaz(widok.wlaczEdycje, true);
    pokaz(widok.fokusEtapu, 0);
}

void TNW_EdycjaZleceniaLogika::WybranoPojazd(std::int32_t pojazd)
{
    if (pojazd <= 0)
        return;
    // The question comes up only when one vehicle replaces another; a first choice passes straight
    // on. The stage alarms belong to the old vehicle, so they are removed on consent, and a
    // refusal leaves the order untouched.
    if (Zlecenie.VehicleId > 0 && Zlecenie.VehicleId != pojazd) {
        if (!velmo::ui().askYesNo(QStringLiteral("Zmiana pojazdu spowoduje usunięcie alarmów wejść "
                                                 "i temperatur. Czy kontynuować?"),
                                  QString()))
            return;
        velmo::zlecenia::UsunAlarmyEtapow(Zlecenie);
    }
    if (pojazd == Zlecenie.VehicleId)
        return;
    UstawPojazd(pojazd);
}

void TNW_EdycjaZleceniaLogika::UstawPojazd(std::int32_t pojazd)
{
    pokaz(widok.tekstPojazdu, m_uslugi.nazwaPojazdu(pojazd));
    // Must come before SetVehicle, because the old vehicle's id is read from the order here.
    if (pojazd != Zlecenie.VehicleId)
        ZmienPojazdWPlikach(Zlecenie.VehicleId, pojazd);
    Zlecenie.SetVehicle(pojazd);
    // An order opened from a draft has its entry and the file updated at once; one without an
    // entry is left to the next shelving.
    if (IndeksNiewyslanego != -1) {
        Niewyslane.Update(IndeksNiewyslanego, Zlecenie);
        ZapiszNiewyslane();
    }
    const TVehicleInfo info = InformacjeOPojezdzie(pojazd);
    pokaz(widok.tekstPrzyczepy, info.Trailer);
    pokaz(widok.tekstKierowcy, m_uslugi.nazwaKierowcyPojazdu(pojazd, info.DriverId));
    Mapy().PokazPojazd(info);
    pokaz(widok.alarmyPojazdu);
}

void TNW_EdycjaZleceniaLogika::WybranoKierowce(std::int32_t kierowca, const QString &tekst)
{
    if (kierowca <= 0)
        return;
    Zlecenie.DriverId = kierowca;
    pokaz(widok.tekstKierowcy, tekst);
}

TVehicleInfo TNW_EdycjaZleceniaLogika::InformacjeOPojezdzie(std::int32_t pojazd) const
{
    return m_uslugi.informacjeOPojezdzie(pojazd);
}

void TNW_EdycjaZleceniaLogika::MapaZainicjowana()
{
    MapaGotowa = true;
    pokaz(widok.wlaczDodawanieEtapu, true);
    // After a map switch the edited order is drawn again and nothing is loaded or numbered, so
    // this case goes first. Otherwise a new order starts when there are no drafts or one was
    // requested, and failing that the first draft opens. Each flag is cleared once used, so a
    // later readiness report does not repeat its case.
    if (PokazPoZmianieMapy) {
        PokazZlecenie();
        PokazPoZmianieMapy = false;
    } else if (Niewyslane.Count() == 0 || NoweZleceniePrzyGotowosci) {
        NoweZlecenie(true);
        pokaz(widok.odswiezListeEtapow);
        pokaz(widok.fokusEtapu, -1);
        NoweZleceniePrzyGotowosci = false;
    } else {
        OtworzNiewyslane(0);
    }
}
