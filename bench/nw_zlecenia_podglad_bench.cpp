// Following orders: the current state of 1,000 daily orders of 100 points each decoded and
// analysed, against cutting the same answer into its blocks; and 2,000 preview documents of one
// folder download read into the orders preview's list, against walking the stream's entries.
#include "CpuRatio.h"
#include "core/ObslXML.h"
#include "planning/NW_ZleceniaPodglad.h"
#include "planning/Zlec24_RaportAkt.h"
#include "server/XMLDataBin.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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

void BM_PodgladZlecen_ReadDocumentsAgainstWalkingTheStream(benchmark::State &state)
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
    std::size_t orders = 0;
    velmo::bench::ratio(
            state,
            [&] {
                NW_ZleceniaPodglad::TZleceniaPodglad lista;
                lista.PojazdWBazie = [](std::int32_t) {
                    return true;
                };
                lista.Nazwy = {};
                lista.Wczytaj(stream);
                orders = lista.Lista().size();
                benchmark::DoNotOptimize(orders);
            },
            [&] {
                std::vector<TPlikPaczki> files;
                TOXMLDataBin::CzytajPaczkePlikow(stream, files);
                benchmark::DoNotOptimize(files.data());
            });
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

} // namespace
