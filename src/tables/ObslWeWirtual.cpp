/*
 * Finds, in a vehicle's time-ordered events, the moments at which a virtual input turns active,
 * and writes that input's name and code into the event. The marking pass works only through the
 * list interface; TListaZdarzen maps its calls to fixed byte offsets in the caller's records, so
 * the marks and inserted copies land in the caller's vector. The virtual-input table is loaded at
 * first use and kept until the global marker differs.
 */
#include "tables/ObslWeWirtual.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <cstring>

std::uint32_t TListaZdarzen::wejscia(int i) const
{
    return std::uint32_t(m_events[size_t(i)].Wejscia());
}

// n is not checked. The words lie four bytes apart, so n = 3 reads offset 236 + 4 * 2 = 244.
std::uint32_t TListaZdarzen::powod(int i, int n) const
{
    return std::uint32_t(m_events[size_t(i)].int32(kTG1 + 4 * size_t(n - 1)));
}

void TListaZdarzen::ustawPowod(int i, int n, std::uint32_t value)
{
    m_events[size_t(i)].setInt32(kTG1 + 4 * size_t(n - 1), std::int32_t(value));
}

void TListaZdarzen::ustawKod(int i, std::int32_t keid)
{
    m_events[size_t(i)].setInt32(TRekZdarzenie::kOffsetKEID, keid);
}

void TListaZdarzen::ustawTekst(int i, const QByteArray &ket)
{
    // a short string: its length byte, then the characters
    std::uint8_t *p = m_events[size_t(i)].bajty.data() + kKET;
    const int n = int(std::min<qsizetype>(ket.size(), kKETDlugosc));
    // The whole field of 161 bytes is cleared first, so that no tail of a longer earlier text
    // stays behind a shorter one.
    std::memset(p, 0, kKETDlugosc + 1);
    p[0] = std::uint8_t(n);
    std::memcpy(p + 1, ket.constData(), size_t(n));
}

QByteArray TListaZdarzen::tekst(int i) const
{
    const std::uint8_t *p = m_events[size_t(i)].bajty.data() + kKET;
    return QByteArray(reinterpret_cast<const char *>(p + 1), std::min<int>(p[0], kKETDlugosc));
}

void TListaZdarzen::wstawKopie(int position, int source)
{
    const TRekZdarzenie copy = m_events[size_t(source)];
    m_events.insert(m_events.begin() + position, copy);
}

TOObslWeWirtual::TOObslWeWirtual(QObject *parent, const QString &folder)
    : QObject(parent)
    , m_folder(folder)
{
    setObjectName(QStringLiteral("TOObslWeWirtual"));
}

TOObslWeWirtual::~TOObslWeWirtual() = default;

void TOObslWeWirtual::OznaczZdarzeniaWirtualne(std::int32_t sn, TListaZdarzenWirtualnych &events)
{
    const std::int32_t marker = oglowny ? oglowny->ZnacznikWejscWirtualnych.load() : 0;
    if (!m_tabela || marker != m_znacznik) {
        m_tabela = std::make_unique<TOBXML_WejsciaWirtualne>(nullptr, m_folder);
        m_tabela->WczytajZeSpecjalnymi();
        m_znacznik = marker;
    }
    // the vehicle's virtual inputs in table order
    std::vector<const TRekBXML_WejscieWirtualne *> inputs;
    for (const auto &r : m_tabela->Rekordy)
        if (r->SN == sn)
            inputs.push_back(r.get());
    if (inputs.empty())
        return;

    // Starts at 1 because an activation is a difference from the event before.
    for (int i = 1; i < events.liczba();) {
        if (events.powod(i, 2) == 0) {
            ++i;
            continue;
        }
        const std::uint32_t now = events.wejscia(i);
        const std::uint32_t before = events.wejscia(i - 1);
        int copies = 0;
        for (const TRekBXML_WejscieWirtualne *v : inputs) {
            if (!TOBXML_WejsciaWirtualne::CzyAktywne(now, *v)
                || TOBXML_WejsciaWirtualne::CzyAktywne(before, *v))
                continue;
            if (events.powod(i, 1) & kBitWirtualny) {
                // the event carries a virtual input already: a copy of it follows, after the
                // copies made for it so far
                const int at = i + 1 + copies;
                events.wstawKopie(at, i);
                // The copy keeps only the virtual bit; the reasons of the device stay with the
                // original event alone.
                events.ustawPowod(at, 1, kBitWirtualny);
                for (int n = 2; n <= 5; ++n)
                    events.ustawPowod(at, n, 0);
                events.ustawTekst(at, velmo::toCp1250(TOBXML_WejsciaWirtualne::NazwaNaDzien(
                                              *v, events.czas(at))));
                events.ustawKod(at, v->I_RD);
                ++copies;
            } else {
                events.ustawPowod(i, 1, events.powod(i, 1) | kBitWirtualny);
                events.ustawTekst(i, velmo::toCp1250(
                                             TOBXML_WejsciaWirtualne::NazwaNaDzien(*v, events.czas(i))));
                events.ustawKod(i, v->I_RD);
            }
        }
        // With three inputs turning active at event 5, the first marks event 5 itself, the copies
        // go to 6 and 7, and the scan goes on at 8. Its predecessor 7 has the same IN word as 5,
        // so no activation is found twice.
        i += 1 + copies;
    }
}
