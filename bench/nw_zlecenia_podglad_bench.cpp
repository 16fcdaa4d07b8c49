// Following orders: the current state of 1,000 daily orders of 100 points each decoded and
// analysed, against cutting the same answer into its blocks; and 2,000 preview documents of one
// folder download read into the orders preview's list, against walking the stream's entries.
#include "CpuRatio.h"
#include "core/ObslXML.h"
#include "planning/NW_ZleceniaPodglad.h"
#include "planning/Zlec24_RaportAkt.h"
#include "server/XMLDataBin.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr TDateTime kTerazBench = 46091 + 13.5 / 24; // 2026-03-10 13:30

QByteArray tagBench(const char *tag, const QByteArray &v)
{
    return QByteArray("<") + tag + ">" + v + "</" + tag + ">\r\n";
}

// An answer of Zlec24StanAkt: orders whose points are reached up to about the middle.
QByteArray odpowiedzStanow(int zlecen, int punktow)
{
    QByteArray t;
    for (int z = 1; z <= zlecen; ++z) {
        t += "<Z24>\r\n" + tagBench("XID", QByteArray::number(z)) + tagBench("DT", "260310060000")
             + tagBench("NZ", "ZD/2026/" + QByteArray::number(z)) + tagBench("TR", "Trasa")
             + tagBench("SN", QByteArray::number(1000 + z % 200)) + tagBench("POJ", "WA 1234")
             + tagBench("KIER", "Jan Kowalski") + tagBench("TEL", "600100200")
             + tagBench("LAD", "Palety") + tagBench("OL", QByteArray());
        for (int p = 0; p < punktow; ++p) {
            const int min = 6 * 60 + p * 7;
            const QByteArray ti = "260310" + QByteArray::number(min / 60).rightJustified(2, '0')
                                  + QByteArray::number(min % 60).rightJustified(2, '0') + "00";
            const bool osiagniety = p < punktow / 2 + z % 7;
            t += "<PKT>\r\n" + tagBench("OB", "Punkt " + QByteArray::number(p)) + tagBench("TI", ti)
                 + tagBench("TO", ti) + tagBench("PB", osiagniety ? QByteArray(ti) : QByteArray())
                 + tagBench("DP", QByteArray::number(p * 3))
                 + tagBench("DS", QByteArray::number(p % 9))
                 + tagBench("TS", QByteArray::number(osiagniety ? 0 : (p - punktow / 2) * 7))
                 + tagBench("P1", p == punktow - 1 ? "1" : "0") + "</PKT>\r\n";
        }
        t += "</Z24>\r\n";
    }
    return t;
}

void BM_Zlec24Stan_DecodeAndAnalyseAgainstCuttingIntoBlocks(benchmark::State &state)
{
    const QByteArray answer = odpowiedzStanow(1000, 100);
    std::size_t rows = 0;
    velmo::bench::ratio(
            state,
            [&] {
                rows = Zlec24_RaportAkt::CzytajWiersze(answer, kTerazBench).size();
                benchmark::DoNotOptimize(rows);
            },
            [&] {
                QList<QByteArray> lines;
                for (const QByteArray &l : answer.split('\n'))
                    lines << l.trimmed();
                QList<QByteArray> block;
                int end = -1, n = 0;
                while (ObslXML::NastepnyBlok(lines, "Z24", block, end + 1, end))
                    ++n;
                benchmark::DoNotOptimize(n);
            });
    state.counters["orders"] = double(rows);
    state.counters["answer_MB"] = double(answer.size()) / 1e6;
}
BENCHMARK(BM_Zlec24Stan_DecodeAndAnalyseAgainstCuttingIntoBlocks)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

// A preview document of a three-stage order in the middle of its drive.
QByteArray dokumentPodgladu(int n)
{
    const QByteArray nr = QByteArray::number(n).rightJustified(4, '0') + "/260310";
    QByteArray etapy;
    for (int e = 1; e <= 3; ++e)
        etapy += "<ETAP ID=\"" + QByteArray::number(n * 10 + e) + "\"><DATA>2603101"
                 + QByteArray::number(e) + "0000</DATA><NAZWA>Etap " + QByteArray::number(e)
                 + "</NAZWA><ADRES>Warszawa, Marszałkowska " + QByteArray::number(e)
                 + "</ADRES><EMAIL>biuro@example.pl</EMAIL><POZYCJA LAT=\"52.2\" "
                   "LON=\"21.0\"/></ETAP>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZLECENIE NAZWA=\"Dostawa " + nr
           + "\"><INFO DATA=\"260310\" NUMER=\"" + nr + "\" UID=\"" + QByteArray::number(n)
           + "\"><POJAZD><ID>" + QByteArray::number(1 + n % 300)
           + "</ID><NAZWA>WA 1234</NAZWA></POJAZD><KIEROWCA><ID>3</ID><NAZWA>Jan Nowak</NAZWA>"
             "</KIEROWCA><ETAPY LICZBA=\"3\">"
           + etapy
           + "</ETAPY><ID_OST_ETAP>3</ID_OST_ETAP></INFO><POSTEP><STATUS ZLECENIE=\"2\" "
             "ETAP=\"1\"/><DATA>260310101500</DATA><AKT_ETAP ID=\""
           + QByteArray::number(n * 10 + 2)
           + "\" XID=\"55\" AKCJA=\"5;Rozładunek\"/><WIADOMOSC><DATA>260310101000</DATA><TRESC>"
             "<![CDATA[Jestem na miejscu, czekam na rozładunek]]></TRESC></WIADOMOSC><DANE_GPS>"
             "<POMIAR>12</POMIAR><DATA_GPS>260310101400</DATA_GPS><POZYCJA LAT=\"52.1\" "
             "LON=\"21.1\"/><LKM>123</LKM></DANE_GPS><ZALACZNIKI><PLIK>skan.pdf</PLIK>"
             "</ZALACZNIKI></POSTEP><ETA><AKT_ETAP><CZAS>35</CZAS><DYSTANS>21</DYSTANS><STATUS>0"
             "</STATUS></AKT_ETAP><ZLECENIE/></ETA></ZLECENIE>";
}

// Whether the byte scanner and the stream reader made the same record of a document.
bool rekordyRowneBench(const TCommisionInfo &a, const TCommisionInfo &b)
{
    const auto etapy = [](const TStageInfo &x, const TStageInfo &y) {
        return x.Address == y.Address && x.Name == y.Name && x.PlannedArrival == y.PlannedArrival
               && x.Id == y.Id;
    };
    return a.CreationDay == b.CreationDay && a.SortKey == b.SortKey
           && a.CommisionNo == b.CommisionNo && a.UidText == b.UidText && a.DriverId == b.DriverId
           && a.DriverName == b.DriverName && a.VehicleId == b.VehicleId
           && a.VehicleName == b.VehicleName && a.LastTime == b.LastTime && a.GpsTime == b.GpsTime
           && a.Status == b.Status && a.StageStatus == b.StageStatus && a.StageCount == b.StageCount
           && a.CurrentStage == b.CurrentStage && a.LastMessage == b.LastMessage
           && a.LastMessageTime == b.LastMessageTime && a.StageXid == b.StageXid
           && a.Action == b.Action && a.Measurement == b.Measurement && a.Files == b.Files
           && a.Name == b.Name && a.EtaTime == b.EtaTime && a.EtaDistance == b.EtaDistance
           && a.EtaStatus == b.EtaStatus
           && std::equal(a.Stages.begin(), a.Stages.end(), b.Stages.begin(), b.Stages.end(), etapy);
}

// One folder download of 2,000 preview documents: each behind its 72-byte entry header.
QByteArray strumienPodgladu()
{
    QByteArray stream;
    for (int n = 1; n <= 2000; ++n) {
        const QByteArray name
                = QByteArray::number(1 + n % 300) + "-" + QByteArray::number(n) + ".xml";
        const QByteArray doc = dokumentPodgladu(n);
        QByteArray head(72, '\0');
        head[0] = char(name.size());
        head.replace(1, name.size(), name);
        const auto size = quint32(doc.size());
        for (int i = 0; i < 4; ++i)
            head[68 + i] = char((size >> (8 * i)) & 0xFF);
        stream += head + doc;
    }
    return stream;
}

// The baseline of both benchmarks: the stream's entries walked and copied out.
void kopiujWpisyStrumienia(const QByteArray &stream)
{
    std::vector<TPlikPaczki> files;
    TOXMLDataBin::CzytajPaczkePlikow(stream, files);
    benchmark::DoNotOptimize(files.data());
}

// The ratio against a baseline without page faults, over a few rounds after the timed ones: the
// baseline's work is done once untimed, a block is taken above its copies so that freeing them
// leaves their room in the heap instead of handing it back to the system, and the baseline is
// then timed in that room. The page faults of the timed run are counted to show it had none.
template<class A, class B>
void ratioFaultFree(benchmark::State &state, A measured, B baseline, const QByteArray &stream,
                    int rounds = 5)
{
    double a = 0, b = 0;
    long f = 0;
    const auto faults = [] {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return u.ru_minflt;
    };
    for (int r = 0; r < rounds; ++r) {
        const double t0 = velmo::bench::cpuSeconds();
        measured();
        a += velmo::bench::cpuSeconds() - t0;
        // blocks are taken until one lies above the highest copy (a free one lower in the heap
        // may be handed out first)
        std::vector<std::unique_ptr<char[]>> zatyczki;
        {
            std::vector<TPlikPaczki> files;
            TOXMLDataBin::CzytajPaczkePlikow(stream, files);
            const void *najwyzej = nullptr;
            for (const TPlikPaczki &p : files)
                najwyzej = std::max(najwyzej, static_cast<const void *>(p.dane.constData()),
                                    std::less<const void *>());
            while (zatyczki.size() < 64) {
                zatyczki.emplace_back(new char[64 * 1024]);
                if (std::less<const void *>()(najwyzej, zatyczki.back().get()))
                    break;
            }
        }
        const long g = faults();
        const double t1 = velmo::bench::cpuSeconds();
        baseline();
        b += velmo::bench::cpuSeconds() - t1;
        f += faults() - g;
    }
    state.counters["fault_free_baseline_ms"] = 1000 * b / rounds;
    state.counters["fault_free_ratio"] = b > 0 ? a / b : 0;
    state.counters["fault_free_baseline_faults"] = double(f) / rounds;
}

void BM_PodgladZlecen_ReadDocumentsAgainstWalkingTheStream(benchmark::State &state)
{
    const QByteArray stream = strumienPodgladu();
    std::size_t orders = 0;
    const auto reading = [&] {
        NW_ZleceniaPodglad::TZleceniaPodglad lista;
        lista.PojazdWBazie = [](std::int32_t) {
            return true;
        };
        lista.Nazwy = {};
        lista.Wczytaj(stream);
        orders = lista.Lista().size();
        benchmark::DoNotOptimize(orders);
    };
    const auto baseline = [&] { kopiujWpisyStrumienia(stream); };
    velmo::bench::ratio(state, reading, baseline);
    // diagnostic, after the timed iterations: the reading against a baseline without page faults
    ratioFaultFree(state, reading, baseline, stream);
    {
        // the timed reading goes through the byte scanner: every document must read by it and give
        // the stream reader's record. Checked once after timing: run before it, the check's two
        // readings of every document leave the heap so that the baseline's copies take twice as
        // long in every iteration.
        std::vector<TWpisPaczki> wpisy;
        TOXMLDataBin::WpisyPaczkiPlikow(stream, wpisy);
        for (const TWpisPaczki &w : wpisy) {
            TCommisionInfo a, b;
            if (!NW_ZleceniaPodglad::CzytajDokumentSkanem(w.dane, a, {})
                || !NW_ZleceniaPodglad::CzytajDokumentStrumieniem(w.dane, b, {})
                || !rekordyRowneBench(a, b)) {
                state.SkipWithError("the byte scanner and the stream reader disagree");
                break;
            }
        }
    }
    state.counters["orders"] = double(orders);
    state.counters["stream_MB"] = double(stream.size()) / 1e6;
}
BENCHMARK(BM_PodgladZlecen_ReadDocumentsAgainstWalkingTheStream)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);

#if defined(__SSE2__)
// The least any reading of these documents does, for the diagnostic beside the reading's
// benchmark: the stream's entries walked, and in every document each '<' found, the tag told a
// start, an end or a self-closing one, its name's bytes read and the text runs between the tags
// bounded. No value is checked, decoded or kept and no record is made. Each document is first
// turned into bit masks sixteen bytes at a time ('<'; '>' and the single quote; the double
// quote; whitespace and '/'), then walked from '<' to '<' on the masks: a tag's end and its
// name's end are the lowest bits of a mask read at the tag's '<'.
struct TSladPodlogi
{
    std::uint64_t nazwy = 0; // the name bytes summed
    std::uint64_t tekst = 0; // the text runs' lengths summed
    std::size_t poczatki = 0, konce = 0, puste = 0, teksty = 0, inne = 0;
};

class TPodlogaSkanu
{
public:
    // false for a document with a tag left open
    bool skanuj(QByteArrayView doc, TSladPodlogi &wynik)
    {
        // counted in a copy the compiler may keep in registers, added to the caller's at the end
        TSladPodlogi s;
        const char *const d = doc.data();
        const std::size_t n = std::size_t(doc.size());
        const std::size_t slow = (n + 63) / 64;
        // a bit a byte, eight bytes of the document to a byte of a mask, eight bytes to spare
        if (m_lt.size() < 8 * slow + 16)
            for (auto *m : {&m_lt, &m_gt, &m_dq, &m_sep})
                m->assign(8 * slow + 16, 0);
        maski(d, n, slow);
        std::size_t kursor = 0; // a '<' before it lies in a section already passed
        std::size_t poTagu = 0; // behind the last tag's '>'
        for (std::size_t w = 0; w < slow; ++w) {
            std::uint64_t x;
            std::memcpy(&x, m_lt.data() + 8 * w, 8);
            while (x) {
                const std::size_t i = w * 64 + std::size_t(std::countr_zero(x));
                x &= x - 1;
                if (i < kursor) [[unlikely]]
                    continue;
                // the text run before the tag
                const std::size_t dl = i - poTagu;
                s.tekst += dl;
                s.teksty += dl != 0;
                const char c1 = i + 1 < n ? d[i + 1] : 0;
                if (c1 == '!' || c1 == '?') [[unlikely]] {
                    // a CDATA section, a comment or the declaration: up to its end
                    const char *k = nullptr;
                    if (c1 == '?')
                        k = znajdz(d + i, d + n, "?>", 2);
                    else if (i + 3 < n && d[i + 2] == '-')
                        k = znajdz(d + i, d + n, "-->", 3);
                    else
                        k = znajdz(d + i, d + n, "]]>", 3);
                    if (!k) {
                        dodaj(wynik, s);
                        return false;
                    }
                    kursor = poTagu = std::size_t(k - d);
                    ++s.inne;
                    continue;
                }
                const std::size_t koniec = c1 == '/';
                // the tag's '>': the first one of the window unless a quote stands before it
                const std::uint64_t gt = okno(m_gt, i);
                const std::uint64_t pierwszy = gt & (0 - gt);
                std::size_t j = i + std::size_t(std::countr_zero(gt));
                if (gt == 0 || __builtin_parityll(okno(m_dq, i) & (pierwszy - 1)) || d[j] != '>')
                    [[unlikely]] {
                    j = koniecTagu(d, i, n);
                    if (j == n) {
                        dodaj(wynik, s);
                        return false;
                    }
                }
                // the name: from behind '<' or "</" to whitespace, '/' or '>'
                const std::size_t od = i + 1 + koniec;
                const std::uint64_t sep = (okno(m_sep, i) | gt) >> (1 + koniec);
                std::size_t dn = std::size_t(std::countr_zero(sep));
                if (od + dn > j) [[unlikely]]
                    dn = j - od;
                s.nazwy += nazwa(d + od, dn, d + n) + dn;
                const bool pusty = d[j - 1] == '/';
                s.konce += koniec;
                s.puste += pusty & !koniec;
                s.poczatki += !koniec;
                poTagu = j + 1;
            }
        }
        dodaj(wynik, s);
        return true;
    }

private:
    static void dodaj(TSladPodlogi &a, const TSladPodlogi &b)
    {
        a.nazwy += b.nazwy;
        a.tekst += b.tekst;
        a.poczatki += b.poczatki;
        a.konce += b.konce;
        a.puste += b.puste;
        a.teksty += b.teksty;
        a.inne += b.inne;
    }
    // 57 bits at least of a mask from bit i on
    static std::uint64_t okno(const std::vector<std::uint8_t> &m, std::size_t i)
    {
        std::uint64_t v;
        std::memcpy(&v, m.data() + i / 8, 8);
        return v >> (i % 8);
    }
    // the '>' of the tag at i byte by byte, quotes of either kind passed; n when there is none
    static std::size_t koniecTagu(const char *d, std::size_t i, std::size_t n)
    {
        char q = 0;
        for (std::size_t k = i + 1; k < n; ++k) {
            const char c = d[k];
            if (q) {
                if (c == q)
                    q = 0;
            } else if (c == '"' || c == '\'') {
                q = c;
            } else if (c == '>') {
                return k;
            }
        }
        return n;
    }
    // the name's bytes as one number (eight at a time, the first sixteen)
    static std::uint64_t nazwa(const char *p, std::size_t dn, const char *e)
    {
        std::uint64_t a = 0, b = 0;
        if (e - p >= 16) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + 8, 8);
            const std::size_t na = dn < 8 ? dn : 8, nb = dn < 8 ? 0 : dn < 16 ? dn - 8 : 8;
            a &= na == 8 ? ~0ull : (1ull << (8 * na)) - 1;
            b &= nb == 8 ? ~0ull : (1ull << (8 * nb)) - 1;
        } else {
            for (std::size_t k = 0; k < dn && k < 16; ++k)
                (k < 8 ? a : b) |= std::uint64_t(std::uint8_t(p[k])) << (8 * (k % 8));
        }
        for (std::size_t k = 16; k < dn; ++k)
            a += std::uint8_t(p[k]);
        return a * 31 + b;
    }
    static const char *znajdz(const char *p, const char *e, const char *co, std::size_t dl)
    {
        const auto *k = std::search(p, e, co, co + dl);
        return k == e ? nullptr : k + dl;
    }
    void maski(const char *d, std::size_t n, std::size_t slow)
    {
        const __m128i lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>'), ap = _mm_set1_epi8('\'');
        const __m128i dq = _mm_set1_epi8('"'), sl = _mm_set1_epi8('/'), sp = _mm_set1_epi8(0x20);
        alignas(16) char ogon[64];
        for (std::size_t w = 0; w < slow; ++w) {
            const char *p = d + 64 * w;
            if (n - 64 * w < 64) {
                std::memset(ogon, 0x7F, 64);
                std::memcpy(ogon, p, n - 64 * w);
                p = ogon;
            }
            for (std::size_t k = 0; k < 4; ++k) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
                const std::size_t o = 8 * w + 2 * k;
                const auto zapisz = [o](std::vector<std::uint8_t> &m, __m128i r) {
                    const auto b = std::uint16_t(_mm_movemask_epi8(r));
                    std::memcpy(m.data() + o, &b, 2);
                };
                zapisz(m_lt, _mm_cmpeq_epi8(v, lt));
                zapisz(m_gt, _mm_or_si128(_mm_cmpeq_epi8(v, gt), _mm_cmpeq_epi8(v, ap)));
                zapisz(m_dq, _mm_cmpeq_epi8(v, dq));
                zapisz(m_sep, _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v, sp), v),
                                           _mm_cmpeq_epi8(v, sl)));
            }
        }
        for (auto *m : {&m_lt, &m_gt, &m_dq, &m_sep})
            std::memset(m->data() + 8 * slow, 0, 16);
    }
    std::vector<std::uint8_t> m_lt, m_gt, m_dq, m_sep;
};

// Diagnostic: the floor of the reading above, the same stream against the same baseline. What
// the documents cost to read at the least, apart from the records made of them.
void BM_PodgladZlecen_ScanFloorAgainstWalkingTheStream(benchmark::State &state)
{
    const QByteArray stream = strumienPodgladu();
    TPodlogaSkanu podloga;
    TSladPodlogi slad;
    bool wszystkie = true;
    const auto floor = [&] {
        std::vector<TWpisPaczki> wpisy;
        TOXMLDataBin::WpisyPaczkiPlikow(stream, wpisy);
        TSladPodlogi s;
        for (const TWpisPaczki &w : wpisy)
            wszystkie &= podloga.skanuj(w.dane, s);
        slad = s;
        benchmark::DoNotOptimize(slad);
    };
    const auto baseline = [&] { kopiujWpisyStrumienia(stream); };
    velmo::bench::ratio(state, floor, baseline);
    ratioFaultFree(state, floor, baseline, stream);
    if (!wszystkie)
        state.SkipWithError("a document the floor scan does not cover");
    state.counters["elements"] = double(slad.poczatki);
    state.counters["ends"] = double(slad.konce + slad.puste);
    state.counters["self_closing"] = double(slad.puste);
    state.counters["texts"] = double(slad.teksty + slad.inne);
}
BENCHMARK(BM_PodgladZlecen_ScanFloorAgainstWalkingTheStream)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
#endif

} // namespace
