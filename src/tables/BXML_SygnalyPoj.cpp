/*
 * Turns the signal definitions of vehicles into table records and back, and finds them by vehicle
 * and input number. One set of field tables drives both writing and reading, so the two use the
 * same tags. The lookup of an input depends on the list being sorted by vehicle first, which is
 * why a replacement from server answers ends with a sort. A change generation shared by all
 * objects tells a lookup that the file was rebuilt elsewhere and has to be read again.
 */
#include "tables/BXML_SygnalyPoj.h"

#include <map>
#include <set>
#include <tuple>

using namespace velmo;

namespace {

struct IntField
{
    const char *tag;
    std::int32_t TRekSygnalyPoj::*field;
};
struct TextField
{
    const char *tag;
    QString TRekSygnalyPoj::*field;
};

// The order here is the order in the written record, and an entry's index also serves as its
// number among the required fields when a record is read.
constexpr IntField kBefore[] = {{"SN", &TRekSygnalyPoj::SN},   {"RJ", &TRekSygnalyPoj::RJ},
                                {"IDN", &TRekSygnalyPoj::IDN}, {"O0", &TRekSygnalyPoj::O0},
                                {"O1", &TRekSygnalyPoj::O1},   {"OS", &TRekSygnalyPoj::OS}};
constexpr TextField kTexts[] = {
        {"N0", &TRekSygnalyPoj::N0}, {"N1", &TRekSygnalyPoj::N1}, {"NS", &TRekSygnalyPoj::NS}};
constexpr IntField kAfter[] = {{"I0", &TRekSygnalyPoj::I0}, {"I1", &TRekSygnalyPoj::I1},
                               {"IS", &TRekSygnalyPoj::IS}, {"A0", &TRekSygnalyPoj::A0},
                               {"A1", &TRekSygnalyPoj::A1}, {"AS", &TRekSygnalyPoj::AS}};

} // namespace

// Shared by all objects of the class. An object keeps the value it last saw in m_generacja and
// tests only whether the two differ.
std::atomic<std::uint64_t> TOBXML_SygnalyPoj::s_generacja{0};

TOBXML_SygnalyPoj::TOBXML_SygnalyPoj(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_SygnalyPoj", folder);
    FunkcjaPorownania = &Porownaj;
}

// SN has to stay the first key: it keeps a vehicle's records next to each other, which
// DefinicjaWejscia relies on.
bool TOBXML_SygnalyPoj::Porownaj(const TRekSygnalyPoj &a, const TRekSygnalyPoj &b)
{
    return std::tie(a.SN, a.RJ, a.IDN) < std::tie(b.SN, b.RJ, b.IDN);
}

void TOBXML_SygnalyPoj::zapiszRekord(const TRekSygnalyPoj &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    for (const IntField &f : kBefore)
        out.liczba(f.tag, r.*f.field);
    for (const TextField &f : kTexts)
        out.tekst(f.tag, r.*f.field, kNazwa);
    for (const IntField &f : kAfter)
        out.liczba(f.tag, r.*f.field);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekSygnalyPoj> TOBXML_SygnalyPoj::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekSygnalyPoj>();
    // the fields before the texts, the fields after them, the texts
    constexpr int kPoPrzed = int(std::size(kBefore));
    // The required fields are numbered 0 to 5 for kBefore, 6 to 11 for kAfter and 12 to 14 for the
    // texts, 15 in all.
    constexpr int kPoLiczbach = kPoPrzed + int(std::size(kAfter));
    PolaWymagane pola(kPoLiczbach + int(std::size(kTexts)));
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        bool known = false;
        for (size_t i = 0; !known && i < std::size(kBefore); ++i) {
            const IntField &f = kBefore[i];
            if (tag == f.tag) {
                r.get()->*f.field = liczbaPola(value);
                // the serial number counts only when positive
                pola.pole(int(i), f.field != &TRekSygnalyPoj::SN || r->SN > 0);
                known = true;
            }
        }
        for (size_t i = 0; !known && i < std::size(kAfter); ++i) {
            if (tag == kAfter[i].tag) {
                r.get()->*kAfter[i].field = liczbaPola(value);
                pola.pole(kPoPrzed + int(i));
                known = true;
            }
        }
        for (size_t i = 0; !known && i < std::size(kTexts); ++i) {
            if (tag == kTexts[i].tag) {
                r.get()->*kTexts[i].field = tekstPola(value, kNazwa);
                pola.pole(kPoLiczbach + int(i));
                known = true;
            }
        }
    }
    // a positive serial number and each of the fourteen other fields exactly once
    if (!pola.komplet())
        return nullptr;
    return r;
}

int TOBXML_SygnalyPoj::IndeksPojazdu(std::int32_t sn)
{
    const std::uint64_t g = Generacja();
    if (g != m_generacja) {
        // Stored before the reading, with the value fetched above: if a writer raises the
        // generation while the file is being read, the next call sees a difference and reads
        // again.
        m_generacja = g;
        Wczytaj();
    }
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->SN == sn)
            return int(i);
    return -1;
}

int TOBXML_SygnalyPoj::DefinicjaWejscia(std::int32_t sn, std::int32_t input)
{
    const int first = IndeksPojazdu(sn);
    if (first < 0)
        return -1;
    // The loop ends at the first record of another vehicle, so an unsorted list could hide an
    // input that is there.
    for (size_t i = size_t(first); i < Rekordy.size() && Rekordy[i]->SN == sn; ++i)
        if (Rekordy[i]->RJ == 1 && Rekordy[i]->IDN == input)
            return int(i);
    return -1;
}

std::vector<std::unique_ptr<TRekSygnalyPoj>>
TOBXML_SygnalyPoj::rekordyOdpowiedzi(std::int32_t sn, const QByteArray &answer, bool addSn) const
{
    const std::vector<QByteArrayView> lines = linieTekstu(answer);
    const QByteArray snLine = "<SN>" + QByteArray::number(sn) + "</SN>";
    std::vector<std::unique_ptr<TRekSygnalyPoj>> accepted;
    dlaBlokow(lines, "SYGNAL", [&](LinieBloku block) {
        std::unique_ptr<TRekSygnalyPoj> r;
        if (addSn) {
            std::vector<QByteArrayView> withSn(block.begin(), block.end());
            // The view points into snLine, which lives until the function returns and so outlasts
            // the reading of the block.
            withSn.emplace_back(snLine);
            r = czytajRekord(withSn);
        } else {
            r = czytajRekord(block);
        }
        if (r)
            accepted.push_back(std::move(r));
    });
    return accepted;
}

void TOBXML_SygnalyPoj::ZastapZOdpowiedzi(std::int32_t sn, const QByteArray &answer, bool addSn)
{
    ZastapZOdpowiedzi({{sn, answer}}, addSn);
}

void TOBXML_SygnalyPoj::ZastapZOdpowiedzi(
        const std::vector<std::pair<std::int32_t, QByteArray>> &odpowiedzi, bool addSn)
{
    // what the answers add, by the records' own serial numbers: a later answer of a vehicle
    // drops what an earlier one added for it, as replacing one by one would
    std::map<std::int32_t, std::vector<std::unique_ptr<TRekSygnalyPoj>>> dodane;
    std::set<std::int32_t> zastapione;
    for (const auto &[sn, answer] : odpowiedzi) {
        std::vector<std::unique_ptr<TRekSygnalyPoj>> accepted
                = rekordyOdpowiedzi(sn, answer, addSn);
        // An answer without an accepted block leaves the vehicle's present records alone, and also
        // what an earlier answer in the list brought for it.
        if (accepted.empty())
            continue;
        zastapione.insert(sn);
        // With the accepted answers (7, A) and (7, B), A's records numbered 7 are dropped here and
        // B's take their place.
        dodane.erase(sn);
        for (auto &r : accepted)
            dodane[r->SN].push_back(std::move(r));
    }
    if (zastapione.empty())
        return;
    // The old records have to go before the new ones are added, because the test by serial number
    // would match both.
    UsunJesli([&zastapione](const TRekSygnalyPoj &r) { return zastapione.count(r.SN) > 0; });
    for (auto &[sn, records] : dodane)
        for (auto &r : records)
            Dodaj(std::move(r));
    Sortuj();
}
