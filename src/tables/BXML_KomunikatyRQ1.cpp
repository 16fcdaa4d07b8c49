#include "tables/BXML_KomunikatyRQ1.h"

#include <bit>
#include <cmath>
#include <tuple>

using namespace velmo;

namespace {

// The key's bits: equal exactly when the times are equal (0 and -0 are one time).
std::uint64_t bityCzasu(TDateTime dt)
{
    return dt == 0 ? 0 : std::bit_cast<std::uint64_t>(dt);
}

} // namespace

size_t TOBXML_KomRQ1::KluczHash::operator()(const std::pair<std::int32_t, std::uint64_t> &k) const
{
    return std::hash<std::uint64_t>()(k.second ^ (std::uint64_t(std::uint32_t(k.first)) << 21));
}

TOBXML_KomRQ1::TOBXML_KomRQ1(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_KomRQ1", folder);
    FunkcjaPorownania = &Porownaj;
}

void TOBXML_KomRQ1::UstawPlik(const QString &nazwa)
{
    ustawNazwePliku(nazwa);
}

bool TOBXML_KomRQ1::Porownaj(const TRekBXML_KomRQ1 &a, const TRekBXML_KomRQ1 &b)
{
    return std::tie(a.DT, a.SN) < std::tie(b.DT, b.SN);
}

void TOBXML_KomRQ1::Sortuj()
{
    UporzadkujWgKlucza([](const TRekBXML_KomRQ1 &r) { return std::make_pair(r.DT, r.SN); });
    m_indeksAktualny = false;
}

void TOBXML_KomRQ1::SortujRekordy(Porownanie f)
{
    RecordTable::SortujRekordy(f);
    m_indeksAktualny = false;
}

TRekBXML_KomRQ1 *TOBXML_KomRQ1::ZnajdzKomunikat(std::int32_t sn, TDateTime dt)
{
    if (std::isnan(dt))
        return nullptr;
    // the index holds the list's first records as they were: anything but records appended
    // behind them builds it anew
    const bool samePrefix = m_indeksAktualny && m_zaindeksowane <= Rekordy.size()
                            && (m_zaindeksowane == 0
                                || Rekordy[m_zaindeksowane - 1].get() == m_ostatniZaindeksowany);
    if (!samePrefix) {
        m_indeks.clear();
        m_zaindeksowane = 0;
    }
    for (; m_zaindeksowane < Rekordy.size(); ++m_zaindeksowane) {
        TRekBXML_KomRQ1 *r = Rekordy[m_zaindeksowane].get();
        m_indeks.try_emplace({r->SN, bityCzasu(r->DT)}, r);
    }
    m_ostatniZaindeksowany = Rekordy.empty() ? nullptr : Rekordy.back().get();
    m_indeksAktualny = true;
    const auto it = m_indeks.find({sn, bityCzasu(dt)});
    return it == m_indeks.end() ? nullptr : it->second;
}

void TOBXML_KomRQ1::zapiszRekord(const TRekBXML_KomRQ1 &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    out.data("DT", r.DT);
    out.data("CM", r.CM);
    out.liczba("SN", r.SN);
    out.liczba("ID", r.ID);
    out.liczba("WS", r.WS);
    // line breaks escaped, so that a text of many lines stays on its line; a text of one line
    // is written as it stands
    out.tekstKodowany("TR", r.TR, kBezLimitu);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_KomRQ1> TOBXML_KomRQ1::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekBXML_KomRQ1>();
    enum { kDT, kCM, kSN, kTR, kPola };
    PolaWymagane pola(kPola);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "DT") {
            r->DT = dataPola(value);
            pola.pole(kDT, r->DT > 0);
        } else if (tag == "CM") {
            r->CM = dataPola(value);
            pola.pole(kCM, r->CM > 0);
        } else if (tag == "SN") {
            r->SN = liczbaPola(value);
            pola.pole(kSN, r->SN > 0);
        } else if (tag == "ID") {
            r->ID = liczbaPola(value);
        } else if (tag == "WS") {
            r->WS = liczbaPola(value);
        } else if (tag == "TR") {
            r->TR = tekstKodowanyPola(value, kBezLimitu);
            pola.pole(kTR);
        }
    }
    // DT, CM and SN above 0 and a TR line, each exactly once; ID and WS are not counted
    if (!pola.komplet())
        return nullptr;
    return r;
}
