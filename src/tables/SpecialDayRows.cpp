#include "tables/SpecialDayRows.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "platform/ProgramFolder.h"
#include "tables/BXML_DniSpecjalne.h"

#include <cmath>

std::vector<glowny::TDzienSpecjalny> glowny::CzytajDniSpecjalne(const QString &plikXml)
{
    TOBXML_DzienSpec t;
    t.PlikXML = plikXml;
    std::vector<TDzienSpecjalny> dni;
    if (!t.Wczytaj())
        return dni;
    for (const auto &r : t.Rekordy)
        dni.push_back({r->SN, r->DATA, r->I_ILD, r->I_KLN, r->I_KLT, r->S_TYP, r->S_RDJ});
    return dni;
}

namespace {

// What the marking reads and writes of a day row and of an event.
struct DostepWiersza
{
    static double dzien(const glowny::TWierszDnia &w) { return w.dzien; }
    static QString nazwa(const glowny::TWierszDnia &w) { return w.nazwa; }
    static QString klucz(const QString &t) { return t; }
    static void ustaw(glowny::TWierszDnia &w, const QString &nazwa, std::int32_t tekst,
                      std::int32_t tlo)
    {
        w.nazwa = nazwa;
        w.kolorTekstu = tekst;
        w.kolorTla = tlo;
    }
    static void zmianaNazwy(glowny::TWierszDnia &w, bool on)
    {
        constexpr std::uint32_t kZmianaNazwy = 1u << 13;
        w.flagi = on ? w.flagi | kZmianaNazwy : w.flagi & ~kZmianaNazwy;
    }
};

struct DostepZdarzenia
{
    static double dzien(const TRekZdarzenie &r) { return r.Czas(); }
    // compared as the record's bytes: no conversion per event
    static QByteArray nazwa(const TRekZdarzenie &r) { return r.NazwaOkresu(); }
    static QByteArray klucz(const QString &t) { return velmo::toCp1250(t); }
    static void ustaw(TRekZdarzenie &r, const QByteArray &nazwa, std::int32_t tekst,
                      std::int32_t tlo)
    {
        r.UstawNazwaOkresu(nazwa);
        r.UstawKolorNapisuOkresu(tekst);
        r.UstawKolorOkresu(tlo);
    }
    static void zmianaNazwy(TRekZdarzenie &r, bool on)
    {
        r.UstawFlage1(TRekZdarzenie::F1_ZmianaOkresu, on);
    }
};

template<typename Dostep, typename Wiersz>
void oznacz(const std::vector<glowny::TDzienSpecjalny> &dni, std::int32_t idWlasciciela,
            std::vector<Wiersz> &wiersze)
{
    if (wiersze.empty())
        return;
    bool marked = false;
    for (const glowny::TDzienSpecjalny &d : dni) {
        if (d.SN != 1 && d.SN != idWlasciciela)
            continue;
        const double first = std::floor(d.DATA);
        const double last = first + (d.I_ILD == 0 ? 1 : d.I_ILD) - 1;
        const auto name = Dostep::klucz(
                velmo::cutToCp1250Bytes(QString(d.S_TYP + QStringLiteral(": ") + d.S_RDJ), 40));
        for (Wiersz &w : wiersze) {
            const double day = std::floor(Dostep::dzien(w));
            if (day < first || day > last)
                continue;
            Dostep::ustaw(w, name, d.I_KLN, d.I_KLT);
            marked = true;
        }
    }
    if (marked) {
        const auto niezdefiniowany = Dostep::klucz(QStringLiteral("Niezdefiniowany"));
        const auto standard = Dostep::klucz(QStringLiteral("Standard"));
        for (Wiersz &w : wiersze) {
            const auto n = Dostep::nazwa(w);
            if (n.isEmpty() || n == niezdefiniowany)
                Dostep::ustaw(w, standard, 0, 16777215);
        }
    }
    auto previous = Dostep::nazwa(wiersze.front());
    for (std::size_t i = 1; i < wiersze.size(); ++i) {
        auto n = Dostep::nazwa(wiersze[i]);
        Dostep::zmianaNazwy(wiersze[i], n != previous);
        previous = std::move(n);
    }
}

} // namespace

void glowny::OznaczDni(const std::vector<TDzienSpecjalny> &dni, std::int32_t idWlasciciela,
                       std::vector<TWierszDnia> &wiersze)
{
    oznacz<DostepWiersza>(dni, idWlasciciela, wiersze);
}

void glowny::OznaczDni(const std::vector<TDzienSpecjalny> &dni, std::int32_t sn,
                       std::vector<TRekZdarzenie> &zdarzenia)
{
    oznacz<DostepZdarzenia>(dni, sn, zdarzenia);
}

std::vector<glowny::TDzienSpecjalny> glowny::WczytajDniSpecjalne()
{
    std::vector<TDzienSpecjalny> dni
            = CzytajDniSpecjalne(velmo::katalogTabel() + QStringLiteral("DniSpec.xml"));
    if (!(oglowny && oglowny->OpcjeZaaw.BrakDniSwiat())) {
        const std::vector<TDzienSpecjalny> szablony
                = CzytajDniSpecjalne(velmo::programPath(QStringLiteral("DniSpec_Szablony.xml")));
        dni.insert(dni.end(), szablony.begin(), szablony.end());
    }
    return dni;
}

void glowny::OznaczDniSpecjalne(std::int32_t sn, std::vector<TRekZdarzenie> &zdarzenia)
{
    if (zdarzenia.empty())
        return;
    OznaczDni(WczytajDniSpecjalne(), sn, zdarzenia);
}

void glowny::OznaczDniSpecjalne(std::int32_t idWlasciciela, std::vector<TWierszDnia> &wiersze)
{
    if (wiersze.empty())
        return;
    OznaczDni(WczytajDniSpecjalne(), idWlasciciela, wiersze);
}
