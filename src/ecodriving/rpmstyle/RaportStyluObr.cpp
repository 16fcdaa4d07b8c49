/*
 * Runs the engine-speed style analysis over a list of vehicles and turns the results into grid
 * texts, sorted lists and an export file. Wyznacz calls AnalizujPojazd for each vehicle, which
 * takes events, thresholds and the name from a TOdczytStyluObr, so the same path serves a reader
 * with a status window and one without. The results are owned by a vector of unique pointers that
 * UzgodnijWyniki and the sorting functions rearrange in place. TekstEksportu builds the bytes and
 * ZapiszEksport writes them as a separate step.
 */
#include "ecodriving/rpmstyle/RaportStyluObr.h"

#include "core/Cp1250.h"
#include "core/PomoceVL.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "platform/ZapisPliku.h"

#include <QSaveFile>

#include <algorithm>
#include <unordered_set>

namespace RaportStyluObr {

int TOdczytStyluObrBDZ::Pobierz(std::int32_t idPojazdu, TDateTime od, TDateTime doCzasu,
                                AnalizaStyluObr::ListaZdarzen &lista)
{
    // The query is passed through fields of the shared access object, so all three must be set
    // before PobierzZdarzenia, and a later call overwrites them.
    m_dostep.IdPojazdu = idPojazdu;
    m_dostep.Od = od;
    m_dostep.Do = doCzasu;
    const int wynik = m_dostep.PobierzZdarzenia(0, false);
    // Taken before the release below and whatever the code in wynik, so a failed read still hands
    // over the events it got.
    lista = std::move(m_dostep.Zdarzenia);
    m_dostep.ZwolnijZdarzenia();
    return wynik;
}

AnalizaStyluObr::TProgiObrotow TOdczytStyluObrBDZ::Progi(std::int32_t idPojazdu)
{
    AnalizaStyluObr::TProgiObrotow p;
    if (OCacheDanychB)
        OCacheDanychB->ProgiObrotow(idPojazdu, p.Jalowe, p.Niskie, p.Wysokie);
    return p;
}

QString TOdczytStyluObrBDZ::Nazwa(std::int32_t idPojazdu)
{
    // Without the names cache the vehicle's number in digits stands for its name.
    return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(idPojazdu) : QString::number(idPojazdu);
}

using namespace AnalizaStyluObr;

namespace {

// Restores the status window however the analysis of a vehicle ends.
struct RsoStatus
{
    TOdczytStyluObr &odczyt;
    // Set by pokaz and cleared by ukryj, so an early ukryj followed by the destructor calls
    // UkryjStatus only once.
    bool widoczny = false;
    void pokaz(const QString &nazwa, const QString &tekst)
    {
        odczyt.PokazStatus(nazwa, tekst);
        widoczny = true;
    }
    void ukryj()
    {
        if (widoczny)
            odczyt.UkryjStatus();
        widoczny = false;
    }
    ~RsoStatus() { ukryj(); }
};

std::int64_t rsoSekundy(TDateTime od, TDateTime doCzasu)
{
    return Robocze::RoznicaSekund(true, doCzasu - od);
}

QString rsoData(TDateTime t)
{
    return QString::fromLatin1(Robocze::DataTekst(t));
}

QString rsoCzas(TDateTime t)
{
    return QString::fromLatin1(Robocze::CzasTekst(t));
}

} // namespace

TTekstyStatusu TTekstyStatusu::Globalne()
{
    return {PomoceVL::TekstGlobalnyLub("TrwaOdczyt", "Trwa odczyt zdarzeń..."),
            PomoceVL::TekstGlobalnyLub("Obrobka", "Trwa obróbka danych..."),
            PomoceVL::TekstGlobalnyLub("BladOdczyt", "Błąd odczytu danych.")};
}

bool AnalizujPojazd(TOdczytStyluObr &odczyt, std::int32_t idPojazdu, TDateTime od,
                    TDateTime doCzasu, const KonfiguracjaStyluObr &konfiguracja,
                    const TTekstyStatusu &teksty, ListaWynikow &wyniki)
{
    RsoStatus status{odczyt};
    const QString nazwa = odczyt.Nazwa(idPojazdu);
    status.pokaz(nazwa, teksty.TrwaOdczyt);
    ListaZdarzen lista;
    if (odczyt.Pobierz(idPojazdu, od, doCzasu, lista) != 0) {
        // The status window goes before the warning is shown. If Esc was what ended the read, the
        // check that follows leaves without any warning.
        status.ukryj();
        if (odczyt.Przerwano())
            return false;
        // the events read before the failure are still analysed
        odczyt.Ostrzezenie(teksty.BladOdczyt, QStringLiteral("Warning"));
    }
    // Esc is checked after a successful read too, before the analysis is begun.
    if (odczyt.Przerwano())
        return false;
    status.pokaz(nazwa, teksty.Obrobka);
    // The result joins wyniki only once it is analysed, so the list never holds a half-filled
    // entry.
    auto wynik = std::make_unique<TRekWynikStyluPojazdu>();
    wynik->IdPojazdu = idPojazdu;
    AnalizujZdarzenia(lista, odczyt.Progi(idPojazdu), konfiguracja, *wynik);
    wyniki.push_back(std::move(wynik));
    return true;
}

bool Wyznacz(TOdczytStyluObr &odczyt, const std::vector<std::int32_t> &pojazdy, TDateTime od,
             TDateTime doCzasu, const KonfiguracjaStyluObr &konfiguracja,
             const TTekstyStatusu &teksty, ListaWynikow &wyniki)
{
    // Emptied before the first read, so a run stopped at once leaves no results of an earlier run.
    wyniki.clear();
    for (const std::int32_t id : pojazdy) {
        if (!AnalizujPojazd(odczyt, id, od, doCzasu, konfiguracja, teksty, wyniki))
            return false;
        // Catches an Esc pressed during the analysis itself. That vehicle's result has already
        // been appended and stays.
        if (odczyt.Przerwano())
            return false;
    }
    return true;
}

void UzgodnijWyniki(ListaWynikow &wyniki, const std::vector<std::int32_t> &pojazdy)
{
    const std::unordered_set<std::int32_t> wybrane(pojazdy.begin(), pojazdy.end());
    std::erase_if(wyniki, [&](const std::unique_ptr<TRekWynikStyluPojazdu> &w) {
        return !wybrane.contains(w->IdPojazdu);
    });
    std::unordered_set<std::int32_t> obecne;
    for (const auto &w : wyniki)
        obecne.insert(w->IdPojazdu);
    for (const std::int32_t id : pojazdy) {
        // The insert is also the test: it fails for a vehicle that has a result and for a number
        // repeated in pojazdy. With results 7, 3 and chosen 3, 5, 5, the 7 is dropped, 3 stays and
        // a single 5 is added.
        if (!obecne.insert(id).second)
            continue;
        auto w = std::make_unique<TRekWynikStyluPojazdu>();
        w->IdPojazdu = id;
        wyniki.push_back(std::move(w));
    }
}

TTekstyRaportu TTekstyRaportu::Z(const PomoceVL::Slownik &slownik)
{
    TTekstyRaportu t;
    const auto tekst = [&](const QString &klucz) { return PomoceVL::SlownikTekst(slownik, klucz); };
    for (int k = 1; k <= 2; ++k)
        t.NaglowkiPojazdow << tekst(QStringLiteral("skol%1").arg(k));
    // Six headers, in the order of columns 0 to 5 of TekstJazdy.
    for (int k = 1; k <= 6; ++k)
        t.NaglowkiJazd << tekst(QStringLiteral("skol%1b").arg(k));
    t.Brak = tekst(QStringLiteral("sBrak"));
    t.Wszystko = tekst(QStringLiteral("sWszystko"));
    return t;
}

std::int64_t SekundyJazdy(const TRekJazdaObr &jazda)
{
    // A ride without events has no first or last one to ask, so its length is 0.
    if (jazda.Zdarzenia.empty())
        return 0;
    return rsoSekundy(jazda.Pierwsze().Czas(), jazda.Ostatnie().Czas());
}

QString DlugoscJazdy(std::int64_t sekundy)
{
    // 99 gives "99s" and 100 gives "0:01". Seconds beyond the full minutes are cut off, not
    // rounded: 3725 is 62 minutes and shows as "1:02".
    if (sekundy < 100)
        return QString::number(sekundy) + u's';
    const std::int64_t minuty = sekundy / 60;
    return QStringLiteral("%1:%2").arg(minuty / 60).arg(minuty % 60, 2, 10, QLatin1Char('0'));
}

QString UdzialJalowych(std::int32_t udzial, const TTekstyRaportu &teksty)
{
    // The bounds rise, so each test needs only its upper limit: 13 is the first value to give
    // "1/4" and 65 the first to give "3/4".
    if (udzial <= 12)
        return teksty.Brak;
    if (udzial <= 38)
        return QStringLiteral("1/4");
    if (udzial <= 64)
        return QStringLiteral("1/2");
    if (udzial <= 95)
        return QStringLiteral("3/4");
    if (udzial <= 99)
        return QStringLiteral("9/10");
    return teksty.Wszystko;
}

QString TekstJazdy(const TRekJazdaObr &jazda, int kolumna, const TTekstyRaportu &teksty)
{
    switch (kolumna) {
    case 0: {
        if (jazda.Zdarzenia.empty())
            return {};
        const TDateTime t = jazda.Pierwsze().Czas();
        return rsoData(t) + u'\t' + rsoCzas(t) + QStringLiteral("  ")
                + DlugoscJazdy(SekundyJazdy(jazda));
    }
    case 1:
        return UdzialJalowych(jazda.Udzialy[0], teksty);
    case 2:
    case 3:
    case 4:
        // Columns 2, 3 and 4 read places 1, 2 and 3 of the array. SortujJazdy uses the same shift,
        // and the two must stay in step.
        return QString::number(jazda.UdzialyBezJalowych[std::size_t(kolumna - 1)]) + u'%';
    case 5:
        return jazda.Styl;
    default:
        return {};
    }
}

QString TekstPojazdu(const TRekWynikStyluPojazdu &wynik, int kolumna, const QString &nazwa)
{
    if (kolumna == 0)
        return nazwa;
    if (kolumna == 1)
        return wynik.Styl;
    return {};
}

QString TekstOdcinka(const std::vector<TRekOdcinekObr> &odcinki, std::size_t i, int kolumna)
{
    if (i >= odcinki.size())
        return {};
    const TRekOdcinekObr &o = odcinki[i];
    switch (kolumna) {
    case 0:
        // the short date of the narrow grid: "yy-mm-dd"
        return rsoData(o.Czas).mid(2) + u'\t' + rsoCzas(o.Czas);
    case 1: {
        // Measured from start to start, so a gap after a segment counts towards it. A segment at
        // 10:00:00 followed by one at 10:00:45 shows 45 seconds, whatever its own Sekundy holds.
        const std::int64_t s
                = i + 1 < odcinki.size() ? rsoSekundy(o.Czas, odcinki[i + 1].Czas) : o.Sekundy;
        return QString::fromLatin1(Robocze::SekundyNaZegar(s));
    }
    case 2:
        return NazwaKlasyObr(o.Klasa);
    default:
        return {};
    }
}

void SortujPojazdy(ListaWynikow &wyniki, int kolumna, const NazwaPojazdu &nazwa)
{
    // the names once, not per comparison
    std::vector<std::pair<QString, std::unique_ptr<TRekWynikStyluPojazdu>>> p;
    p.reserve(wyniki.size());
    for (auto &w : wyniki) {
        // Without a name function all the names are empty, and the stable sort then leaves ties in
        // their former order.
        QString n = nazwa ? nazwa(w->IdPojazdu) : QString();
        // Ownership moves into p here, leaving null pointers in wyniki until the last loop puts
        // the results back.
        p.emplace_back(std::move(n), std::move(w));
    }
    std::stable_sort(p.begin(), p.end(), [kolumna](const auto &a, const auto &b) {
        // Equal shares fall through to the names. Any column other than 1 sorts by name alone.
        if (kolumna == 1 && a.second->Udzialy[0] != b.second->Udzialy[0])
            return a.second->Udzialy[0] < b.second->Udzialy[0];
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < p.size(); ++i)
        wyniki[i] = std::move(p[i].second);
}

void SortujJazdy(TRekWynikStyluPojazdu &wynik, int kolumna)
{
    const auto start = [](const TRekJazdaObr &j) {
        // Rides without events count as time 0 and so come before the dated ones.
        return j.Zdarzenia.empty() ? 0.0 : j.Pierwsze().Czas();
    };
    std::stable_sort(wynik.Jazdy.begin(), wynik.Jazdy.end(),
                     [&](const TRekJazdaObr &a, const TRekJazdaObr &b) {
                         // Each case returns only when the values differ. Equal values break out
                         // to the comparison of start times at the end.
                         switch (kolumna) {
                         case 1:
                             if (a.Udzialy[0] != b.Udzialy[0])
                                 return a.Udzialy[0] < b.Udzialy[0];
                             break;
                         case 2:
                         case 3:
                         case 4: {
                             const auto k = std::size_t(kolumna - 1);
                             if (a.UdzialyBezJalowych[k] != b.UdzialyBezJalowych[k])
                                 return a.UdzialyBezJalowych[k] < b.UdzialyBezJalowych[k];
                             break;
                         }
                         case 5:
                             if (a.Styl != b.Styl)
                                 return a.Styl < b.Styl;
                             break;
                         default:
                             break;
                         }
                         return start(a) < start(b);
                     });
}

QByteArray TekstEksportu(const ListaWynikow &wyniki, const QStringList &naglowki,
                         const NazwaPojazdu &nazwa)
{
    QByteArray tekst = velmo::toCp1250(naglowki.join(u'\t'));
    tekst += "\r\n";
    for (const auto &w : wyniki) {
        // The name is asked for anew here, not taken from the sort. Without a name function the
        // field stays empty but the TAB is still written.
        tekst += velmo::toCp1250(TekstPojazdu(*w, 0, nazwa ? nazwa(w->IdPojazdu) : QString()));
        tekst += '\t';
        tekst += velmo::toCp1250(TekstPojazdu(*w, 1, QString()));
        tekst += "\r\n";
    }
    return tekst;
}

WynikEksportu ZapiszEksport(const QString &plik, const QByteArray &tekst)
{
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly))
        return WynikEksportu::NieUtworzono;
    // A short write returns before the file is committed. QSaveFile then discards its temporary
    // file, and an existing file of that name keeps its contents.
    if (f.write(tekst) != tekst.size() || !velmo::zatwierdzPlik(f))
        return WynikEksportu::BladZapisu;
    return WynikEksportu::OK;
}

} // namespace RaportStyluObr
