#include "planning/NW_ZleceniaPodglad.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/PamiecDuzychStron.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "planning/PodgladDokumentSkaner.h"
#include "server/WarstwaBaz.h"
#include "server/XMLDataBin.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringList>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace NW_ZleceniaPodglad {

namespace {

// "yymmddhhnnss"; 0 for an empty or impossible text.
TDateTime dataPodgladu(QStringView tekst)
{
    const TDateTime t = Robocze::TekstXMLNaDataCzas(tekst.toLatin1());
    return t < 0 ? 0 : t;
}

// An empty text reads as `pusty`; false for a text that is not a whole number.
bool liczbaPodgladu(QStringView tekst, std::int32_t pusty, std::int32_t &wynik)
{
    const QStringView t = tekst.trimmed();
    if (t.isEmpty()) {
        wynik = pusty;
        return true;
    }
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return false;
    wynik = v;
    return true;
}

// What a document holds, element by element, as the reader meets it; the paths are below
// ZLECENIE with "/" between the names.
struct TSurowyDokument
{
    QString nazwa, numer, uid;
    QString kierowcaId, kierowcaNazwa, pojazdId, pojazdNazwa;
    QString liczbaEtapow;
    struct Etap
    {
        QString id, data, nazwa, adres;
    };
    std::vector<Etap> etapy;
    QString postepData, statusZlecenia, statusEtapu;
    QString aktEtapId, aktEtapXid, akcja;
    QString wiadomoscData, tresc;
    bool trescMa = false;
    QString pomiar, dataGps;
    bool zalaczniki = false;
    QStringList pliki;
    bool etaAkt = false;
    bool etaCzas = false, etaDystans = false, etaStatus = false;
    QString czas, dystans, status;
};

// The elements a document must hold (the others are optional).
enum Wymagany : unsigned {
    wINFO = 1u << 0,
    wPOJAZD_ID = 1u << 1,
    wPOJAZD_NAZWA = 1u << 2,
    wKIEROWCA_ID = 1u << 3,
    wKIEROWCA_NAZWA = 1u << 4,
    wETAPY = 1u << 5,
    wPOSTEP = 1u << 6,
    wSTATUS = 1u << 7,
    wDATA = 1u << 8,
    wAKT_ETAP = 1u << 9,
    wWIAD_DATA = 1u << 10,
    wWIAD_TRESC = 1u << 11,
    wPOMIAR = 1u << 12,
    wDATA_GPS = 1u << 13,
    wETA = 1u << 14,
    wWszystkie = (1u << 15) - 1,
};

const char *nazwaWymaganego(unsigned bit)
{
    static const char *n[] = {"INFO",
                              "INFO/POJAZD/ID",
                              "INFO/POJAZD/NAZWA",
                              "INFO/KIEROWCA/ID",
                              "INFO/KIEROWCA/NAZWA",
                              "INFO/ETAPY",
                              "POSTEP",
                              "POSTEP/STATUS",
                              "POSTEP/DATA",
                              "POSTEP/AKT_ETAP",
                              "POSTEP/WIADOMOSC/DATA",
                              "POSTEP/WIADOMOSC/TRESC",
                              "POSTEP/DANE_GPS/POMIAR",
                              "POSTEP/DANE_GPS/DATA_GPS",
                              "ETA"};
    for (unsigned i = 0; i < 15; ++i)
        if (bit == (1u << i))
            return n[i];
    return "?";
}

// The elements below ZLECENIE the reader looks at, each known by its place: an element's node
// follows from its parent's and its own name, so no path text is built for the thousands of
// elements of a refresh. Every element below an unknown one is unknown.
enum WezelPodgladu : unsigned char {
    pInny,
    pINFO,
    pPOJAZD,
    pPOJAZD_ID,
    pPOJAZD_NAZWA,
    pKIEROWCA,
    pKIEROWCA_ID,
    pKIEROWCA_NAZWA,
    pETAPY,
    pETAP,
    pETAP_DATA,
    pETAP_NAZWA,
    pETAP_ADRES,
    pETAP_INNY, // another child of a stage: nothing gathered, its children unknown
    pPOSTEP,
    pSTATUS,
    pPOSTEP_DATA,
    pAKT_ETAP,
    pWIADOMOSC,
    pWIAD_DATA,
    pWIAD_TRESC,
    pDANE_GPS,
    pPOMIAR,
    pDATA_GPS,
    pZALACZNIKI,
    pPLIK, // any child of ZALACZNIKI
    pETA,
    pETA_AKT,
    pETA_CZAS,
    pETA_DYSTANS,
    pETA_STATUS,
};

// The names as either reader holds them: text of the stream reader, bytes of the scanner.
template<std::size_t N>
bool nazwaPodgladu(QStringView n, const char (&nazwa)[N])
{
    return n == QLatin1String(nazwa, qsizetype(N - 1));
}
template<std::size_t N>
bool nazwaPodgladu(QByteArrayView n, const char (&nazwa)[N])
{
    // by the scanner's compare of a fixed length: the compiler calls memcmp for lengths such as
    // 5 or 9, once for every element of every document
    return n.size() == qsizetype(N - 1) && skan_detail::rowneStale<N - 1>(n.data(), nazwa);
}

// The node of a child of ZLECENIE.
template<class Nazwa>
WezelPodgladu wezelGlowny(Nazwa n)
{
    return nazwaPodgladu(n, "INFO")     ? pINFO
           : nazwaPodgladu(n, "POSTEP") ? pPOSTEP
           : nazwaPodgladu(n, "ETA")    ? pETA
                                        : pInny;
}

template<class Nazwa>
WezelPodgladu wezelPodgladu(WezelPodgladu rodzic, Nazwa n)
{
    const auto jest = [n](const auto &nazwa) {
        return nazwaPodgladu(n, nazwa);
    };
    switch (rodzic) {
    case pInny:
        return pInny;
    case pINFO:
        return jest("POJAZD")     ? pPOJAZD
               : jest("KIEROWCA") ? pKIEROWCA
               : jest("ETAPY")    ? pETAPY
                                  : pInny;
    case pPOJAZD:
        return jest("ID") ? pPOJAZD_ID : jest("NAZWA") ? pPOJAZD_NAZWA : pInny;
    case pKIEROWCA:
        return jest("ID") ? pKIEROWCA_ID : jest("NAZWA") ? pKIEROWCA_NAZWA : pInny;
    case pETAPY:
        return jest("ETAP") ? pETAP : pInny;
    case pETAP:
        return jest("DATA")    ? pETAP_DATA
               : jest("NAZWA") ? pETAP_NAZWA
               : jest("ADRES") ? pETAP_ADRES
                               : pETAP_INNY;
    case pPOSTEP:
        return jest("STATUS")       ? pSTATUS
               : jest("DATA")       ? pPOSTEP_DATA
               : jest("AKT_ETAP")   ? pAKT_ETAP
               : jest("WIADOMOSC")  ? pWIADOMOSC
               : jest("DANE_GPS")   ? pDANE_GPS
               : jest("ZALACZNIKI") ? pZALACZNIKI
                                    : pInny;
    case pWIADOMOSC:
        return jest("DATA") ? pWIAD_DATA : jest("TRESC") ? pWIAD_TRESC : pInny;
    case pDANE_GPS:
        return jest("POMIAR") ? pPOMIAR : jest("DATA_GPS") ? pDATA_GPS : pInny;
    case pZALACZNIKI:
        return pPLIK;
    case pETA:
        return jest("AKT_ETAP") ? pETA_AKT : pInny;
    case pETA_AKT:
        return jest("CZAS")      ? pETA_CZAS
               : jest("DYSTANS") ? pETA_DYSTANS
               : jest("STATUS")  ? pETA_STATUS
                                 : pInny;
    default:
        return pInny;
    }
}

// The parent of ZLECENIE's children, for wezelDziecka.
constexpr WezelPodgladu pKorzen = WezelPodgladu(0xFF);

template<class Nazwa>
WezelPodgladu wezelDziecka(WezelPodgladu rodzic, Nazwa n)
{
    return rodzic == pKorzen ? wezelGlowny(n) : wezelPodgladu(rodzic, n);
}

// The elements of a preview document in the order the server writes them (the address elements
// of a stage as the usual document has them: one EMAIL), for the scanner's expectation of the
// next element: each with its name and usual attributes, its parent's node, its own node (as
// wezelDziecka gives it) and the element that usually follows it.
struct TKsztaltPodgladu
{
    struct Element
    {
        PodgladDokumentSkaner::Oczekiwany oczekiwany;
        WezelPodgladu rodzic, wezel;
        const Element *dalej;   // nullptr for none
        const Element *inaczej; // the element that follows it otherwise; nullptr for none

        QByteArrayView nazwa() const { return QByteArrayView(oczekiwany.nazwa, oczekiwany.n); }
    };
    std::array<Element, 35> e;

    // The element of that parent and name; nullptr for none.
    const Element *znajdz(WezelPodgladu rodzic, QByteArrayView nazwa) const
    {
        for (const Element &el : e)
            if (el.rodzic == rodzic && el.nazwa() == nazwa)
                return &el;
        return nullptr;
    }
};

const TKsztaltPodgladu &ksztaltPodgladu()
{
    // filled in place once: the elements point at each other
    static TKsztaltPodgladu k{};
    [[maybe_unused]] static const bool wypelniony = [] {
        static const struct
        {
            const char *nazwa;
            WezelPodgladu rodzic;
            const char *atrybuty[3];
        } kKolejne[] = {
                {"INFO", pKorzen, {"DATA", "NUMER", "UID"}},
                {"POJAZD", pINFO, {}},
                {"ID", pPOJAZD, {}},
                {"NAZWA", pPOJAZD, {}},
                {"KIEROWCA", pINFO, {}},
                {"ID", pKIEROWCA, {}},
                {"NAZWA", pKIEROWCA, {}},
                {"ETAPY", pINFO, {"LICZBA"}},
                {"ETAP", pETAPY, {"ID"}},
                {"DATA", pETAP, {}},
                {"NAZWA", pETAP, {}},
                {"ADRES", pETAP, {}},
                {"EMAIL", pETAP, {}},
                {"POZYCJA", pETAP, {"LAT", "LON"}},
                {"ID_OST_ETAP", pINFO, {}},
                {"POSTEP", pKorzen, {}},
                {"STATUS", pPOSTEP, {"ZLECENIE", "ETAP"}},
                {"DATA", pPOSTEP, {}},
                {"AKT_ETAP", pPOSTEP, {"ID", "XID", "AKCJA"}},
                {"WIADOMOSC", pPOSTEP, {}},
                {"DATA", pWIADOMOSC, {}},
                {"TRESC", pWIADOMOSC, {}},
                {"DANE_GPS", pPOSTEP, {}},
                {"POMIAR", pDANE_GPS, {}},
                {"DATA_GPS", pDANE_GPS, {}},
                {"POZYCJA", pDANE_GPS, {"LAT", "LON"}},
                {"LKM", pDANE_GPS, {}},
                {"ZALACZNIKI", pPOSTEP, {}},
                {"PLIK", pZALACZNIKI, {}},
                {"ETA", pKorzen, {}},
                {"AKT_ETAP", pETA, {}},
                {"CZAS", pETA_AKT, {}},
                {"DYSTANS", pETA_AKT, {}},
                {"STATUS", pETA_AKT, {}},
                {"ZLECENIE", pETA, {}},
        };
        static_assert(std::size(kKolejne) == std::tuple_size_v<decltype(TKsztaltPodgladu::e)>);
        TKsztaltPodgladu &t = k;
        for (std::size_t i = 0; i < t.e.size(); ++i) {
            TKsztaltPodgladu::Element &el = t.e[i];
            PodgladDokumentSkaner::Oczekiwany &o = el.oczekiwany;
            const QByteArrayView nazwa(kKolejne[i].nazwa);
            Q_ASSERT(nazwa.size() >= 1 && nazwa.size() < 16);
            std::memcpy(o.nazwa, nazwa.data(), std::size_t(nazwa.size()));
            o.n = nazwa.size();
            for (const char *a : kKolejne[i].atrybuty) {
                if (!a)
                    break;
                const QByteArray tekst = " " + QByteArray(a) + "=\"";
                Q_ASSERT(tekst.size() < 16);
                PodgladDokumentSkaner::AtrybutOczekiwany &at = o.atrybuty[o.liczbaAtrybutow++];
                std::memcpy(at.tekst, tekst.constData(), std::size_t(tekst.size()));
                at.n = tekst.size();
            }
            el.rodzic = kKolejne[i].rodzic;
            el.wezel = wezelDziecka(el.rodzic, nazwa);
            el.dalej = i + 1 < t.e.size() ? &k.e[i + 1] : nullptr;
        }
        // a stage's last element is usually followed by the next stage, the last one's by the
        // last stage's number
        t.e[13].dalej = &k.e[8];
        t.e[13].inaczej = &k.e[14];
        return true;
    }();
    return k;
}

// The values of a document below its root element ZLECENIE, gathered by the same rules whichever
// reader gives its nodes. `Czytnik` gives the nodes (Poczatek, Koniec, Tekst, or Stop when it
// reads no further), the name of an element that starts, and sets a field of `Dokument` from an
// attribute of that element or extends one by a text node. True at the root element's end.
template<class Czytnik, class Dokument>
bool zbierzPodglad(Czytnik &r, Dokument &d, unsigned &jest)
{
    using Pole = typename Czytnik::Pole;
    // the node of each open element below ZLECENIE, outermost first
    QVarLengthArray<WezelPodgladu, 16> wezly;
    Pole *tekst = nullptr; // the element whose text is gathered now
    int glebokoscTekstu = -1;
    bool wTresci = false;
    for (;;) {
        const typename Czytnik::Wezel t = r.nastepny();
        if (t == Czytnik::Stop)
            return false;
        if (t == Czytnik::Poczatek) {
            const int n = int(wezly.size()) + 1;
            const WezelPodgladu w = r.wezel(n == 1 ? pKorzen : wezly.back());
            wezly.push_back(w);
            const auto zbieraj = [&](Pole &cel, unsigned bit) {
                tekst = &cel;
                glebokoscTekstu = n;
                jest |= bit;
            };
            switch (w) {
            case pINFO:
                jest |= wINFO;
                r.ustaw(d.numer, "NUMER");
                r.ustaw(d.uid, "UID");
                break;
            case pPOSTEP:
                jest |= wPOSTEP;
                break;
            case pETA:
                jest |= wETA;
                break;
            case pPOJAZD_ID:
                zbieraj(d.pojazdId, wPOJAZD_ID);
                break;
            case pPOJAZD_NAZWA:
                zbieraj(d.pojazdNazwa, wPOJAZD_NAZWA);
                break;
            case pKIEROWCA_ID:
                zbieraj(d.kierowcaId, wKIEROWCA_ID);
                break;
            case pKIEROWCA_NAZWA:
                zbieraj(d.kierowcaNazwa, wKIEROWCA_NAZWA);
                break;
            case pETAPY:
                jest |= wETAPY;
                r.ustaw(d.liczbaEtapow, "LICZBA");
                break;
            case pETAP:
                d.etapy.emplace_back();
                r.ustaw(d.etapy.back().id, "ID");
                break;
            case pETAP_DATA:
                zbieraj(d.etapy.back().data, 0);
                break;
            case pETAP_NAZWA:
                zbieraj(d.etapy.back().nazwa, 0);
                break;
            case pETAP_ADRES:
                zbieraj(d.etapy.back().adres, 0);
                break;
            case pSTATUS:
                jest |= wSTATUS;
                r.ustaw(d.statusZlecenia, "ZLECENIE");
                r.ustaw(d.statusEtapu, "ETAP");
                break;
            case pPOSTEP_DATA:
                zbieraj(d.postepData, wDATA);
                break;
            case pAKT_ETAP:
                jest |= wAKT_ETAP;
                r.ustaw(d.aktEtapId, "ID");
                r.ustaw(d.aktEtapXid, "XID");
                r.ustaw(d.akcja, "AKCJA");
                break;
            case pWIAD_DATA:
                zbieraj(d.wiadomoscData, wWIAD_DATA);
                break;
            case pWIAD_TRESC:
                jest |= wWIAD_TRESC;
                wTresci = true;
                break;
            case pPOMIAR:
                zbieraj(d.pomiar, wPOMIAR);
                break;
            case pDATA_GPS:
                zbieraj(d.dataGps, wDATA_GPS);
                break;
            case pZALACZNIKI:
                d.zalaczniki = true;
                break;
            case pPLIK:
                d.pliki.emplace_back();
                zbieraj(d.pliki.back(), 0);
                break;
            case pETA_AKT:
                d.etaAkt = true;
                break;
            case pETA_CZAS:
                d.etaCzas = true;
                zbieraj(d.czas, 0);
                break;
            case pETA_DYSTANS:
                d.etaDystans = true;
                zbieraj(d.dystans, 0);
                break;
            case pETA_STATUS:
                d.etaStatus = true;
                zbieraj(d.status, 0);
                break;
            default:
                break;
            }
        } else if (t == Czytnik::Koniec) {
            if (wezly.empty())
                return true; // the end of ZLECENIE
            if (int(wezly.size()) == glebokoscTekstu) {
                tekst = nullptr;
                glebokoscTekstu = -1;
            }
            if (wTresci && wezly.size() == 3)
                wTresci = false;
            wezly.pop_back();
        } else {
            // the message is the first node of TRESC (its CDATA section)
            if (wTresci && wezly.size() == 3 && !d.trescMa) {
                r.dodaj(d.tresc);
                d.trescMa = true;
            }
            if (tekst && int(wezly.size()) == glebokoscTekstu)
                r.dodaj(*tekst);
        }
    }
}

// The nodes of the stream reader, for zbierzPodglad.
struct TWezlyStrumienia
{
    using Pole = QString;
    enum Wezel { Poczatek, Koniec, Tekst, Stop };
    QXmlStreamReader &r;

    Wezel nastepny()
    {
        while (!r.atEnd()) {
            switch (r.readNext()) {
            case QXmlStreamReader::StartElement:
                return Poczatek;
            case QXmlStreamReader::EndElement:
                return Koniec;
            case QXmlStreamReader::Characters:
                return Tekst;
            default:
                break;
            }
        }
        return Stop;
    }
    QStringView nazwa() const { return r.name(); }
    // The node of the element that started, a child of `rodzic`.
    WezelPodgladu wezel(WezelPodgladu rodzic) const { return wezelDziecka(rodzic, r.name()); }
    void ustaw(QString &pole, const char *atrybut) const
    {
        pole = r.attributes().value(QLatin1String(atrybut)).toString();
    }
    void dodaj(QString &pole) const { pole.append(r.text()); }
};

bool czytajSurowy(QByteArrayView xml, TSurowyDokument &d, QString &blad)
{
    // the reader only reads the bytes, which stay where the stream holds them
    QXmlStreamReader r(QByteArray::fromRawData(xml.data(), xml.size()));
    if (!r.readNextStartElement()) {
        blad = r.hasError() ? r.errorString() : QStringLiteral("pusty dokument");
        return false;
    }
    if (r.name() != QLatin1String("ZLECENIE")) {
        blad = QStringLiteral("element główny %1 zamiast ZLECENIE").arg(r.name());
        return false;
    }
    d.nazwa = r.attributes().value(QLatin1String("NAZWA")).toString();
    unsigned jest = 0;
    TWezlyStrumienia wezly{r};
    zbierzPodglad(wezly, d, jest);
    if (r.hasError()) {
        blad = r.errorString();
        return false;
    }
    if ((jest & wWszystkie) != wWszystkie) {
        for (unsigned i = 0; i < 15; ++i)
            if (!(jest & (1u << i))) {
                blad = QStringLiteral("brak elementu %1")
                               .arg(QLatin1String(nazwaWymaganego(1u << i)));
                break;
            }
        return false;
    }
    return true;
}

// The texts one reading of many documents keeps, each distinct value made once and shared by the
// records: stage names and addresses, drivers, vehicles, messages and attachments repeat from one
// document to the next, and a copy of a QString is a reference where making one is an allocation
// and a conversion. Keyed by the bytes, which lie in the stream for the whole reading; a value is
// exactly QString::fromUtf8 of its bytes either way. The table grows with the reading up to
// kMaksWpisow entries; beyond that the further values are made anew.
class TTekstyPodgladu
{
public:
    QString tekst(QByteArrayView v)
    {
        if (v.isEmpty())
            return QString::fromUtf8(v);
        if (m_zajete * 2 >= m_wpisy.size() && m_wpisy.size() < kMaksWpisow)
            rosnij();
        const std::uint64_t h = skrot(v);
        const std::size_t maska = m_wpisy.size() - 1;
        for (std::size_t i = std::size_t(h) & maska;; i = (i + 1) & maska) {
            Wpis &w = m_wpisy[i];
            if (!w.p) {
                QString t = QString::fromUtf8(v);
                if (m_zajete * 4 < m_wpisy.size() * 3) {
                    w.p = v.data();
                    w.n = v.size();
                    w.h = h;
                    w.t = t;
                    ++m_zajete;
                }
                return t;
            }
            if (w.h == h && w.n == v.size() && rowneBajty(w.p, v.data(), w.n))
                return w.t;
        }
    }

private:
    static constexpr std::size_t kPierwszych = 512, kMaksWpisow = 32768; // powers of two
    struct Wpis
    {
        const char *p = nullptr;
        qsizetype n = 0;
        std::uint64_t h = 0;
        QString t;
    };
    // The values are short: eight bytes at a time, the last load overlapping the one before,
    // all inside both, where a call of memcmp would cost more than the compare.
    static bool rowneBajty(const char *a, const char *b, qsizetype n)
    {
        if (n >= 8) {
            std::uint64_t x, y;
            for (qsizetype i = 0; i + 8 <= n; i += 8) {
                std::memcpy(&x, a + i, 8);
                std::memcpy(&y, b + i, 8);
                if (x != y)
                    return false;
            }
            std::memcpy(&x, a + n - 8, 8);
            std::memcpy(&y, b + n - 8, 8);
            return x == y;
        }
        if (n >= 4) {
            std::uint32_t x, y, z, t;
            std::memcpy(&x, a, 4);
            std::memcpy(&y, b, 4);
            std::memcpy(&z, a + n - 4, 4);
            std::memcpy(&t, b + n - 4, 4);
            return x == y && z == t;
        }
        for (qsizetype i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    // The words of the value but its last, then its last eight bytes (overlapping the word before
    // them; the length is in the hash), or its bytes at once when shorter: no byte loop.
    static std::uint64_t skrot(QByteArrayView v)
    {
        const char *p = v.data();
        const qsizetype n = v.size();
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ std::uint64_t(n);
        std::uint64_t x = 0;
        if (n >= 8) {
            for (qsizetype i = 0; i + 8 < n; i += 8) {
                std::memcpy(&x, p + i, 8);
                h = (h ^ x) * 0xFF51AFD7ED558CCDull;
                h ^= h >> 32;
            }
            std::memcpy(&x, p + n - 8, 8);
        } else if (n >= 4) {
            std::uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            x = a | (std::uint64_t(b) << 32);
        } else {
            for (qsizetype i = 0; i < n; ++i)
                x |= std::uint64_t(std::uint8_t(p[i])) << (8 * i);
        }
        h = (h ^ x) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 29);
    }
    void rosnij()
    {
        std::vector<Wpis> stare(m_wpisy.empty() ? kPierwszych : m_wpisy.size() * 2);
        stare.swap(m_wpisy);
        const std::size_t maska = m_wpisy.size() - 1;
        for (Wpis &w : stare) {
            if (!w.p)
                continue;
            std::size_t i = std::size_t(w.h) & maska;
            while (m_wpisy[i].p)
                i = (i + 1) & maska;
            m_wpisy[i] = std::move(w);
        }
    }
    std::vector<Wpis> m_wpisy;
    std::size_t m_zajete = 0;

public:
    // Robocze::TekstRRMMDDNaDate of ASCII bytes: the documents of a refresh were made on a few days
    // only, so the day of the bytes of the document before is given again without reading them.
    // The bytes lie in the stream, as those of the shared texts (they are compared later).
    TDateTime dzienRRMMDD(QByteArrayView v)
    {
        if (!m_dzienP || v.size() != m_dzienN || !rowneBajty(m_dzienP, v.data(), v.size())) {
            m_dzien = Robocze::TekstRRMMDDNaDate(v);
            m_dzienP = v.data();
            m_dzienN = v.size();
        }
        return m_dzien;
    }

private:
    const char *m_dzienP = nullptr;
    qsizetype m_dzienN = 0;
    TDateTime m_dzien = 0;
};

// The byte reading of the same document: the values the reader above gathers, each a view of the
// document while it is one plain piece of it, its own decoded bytes otherwise.
struct TPoleSkanu
{
    QByteArrayView v;
    QByteArray wlasne;
    bool wWlasnych = false; // v shows `wlasne`

    void dodaj(QByteArrayView surowy, bool zwykly, PodgladDokumentSkaner::Rodzaj rodzaj)
    {
        if (zwykly && v.isEmpty()) {
            v = surowy;
            wWlasnych = false;
            return;
        }
        if (!wWlasnych) {
            wlasne = v.toByteArray();
            wWlasnych = true;
        }
        if (zwykly)
            wlasne.append(surowy);
        else
            PodgladDokumentSkaner::DodajTekst(surowy, rodzaj, wlasne);
        v = wlasne;
    }
    // An attribute's value replaces what was read (an empty value without the attribute).
    void ustaw(const PodgladDokumentSkaner::Atrybut *a)
    {
        v = {};
        wWlasnych = false;
        if (!wlasne.isNull())
            wlasne.clear();
        if (a)
            dodaj(a->surowy, a->zwykly, PodgladDokumentSkaner::wAtrybucie);
    }
    QString tekst() const { return QString::fromUtf8(v); }
    // The same text, shared with the earlier documents of the reading where it is their value too.
    QString tekst(TTekstyPodgladu *wspolne) const
    {
        return wspolne && !wWlasnych ? wspolne->tekst(v) : QString::fromUtf8(v);
    }
};

struct TSkanDokumentu
{
    TPoleSkanu nazwa, numer, uid;
    TPoleSkanu kierowcaId, kierowcaNazwa, pojazdId, pojazdNazwa;
    TPoleSkanu liczbaEtapow;
    struct Etap
    {
        // made by its members' own initialisers: a value-initialised stage (emplace_back) would
        // first be cleared as a whole, by a string instruction slow to start, for every stage
        Etap() noexcept {}
        TPoleSkanu id, data, nazwa, adres;
    };
    QVarLengthArray<Etap, 8> etapy;
    TPoleSkanu postepData, statusZlecenia, statusEtapu;
    TPoleSkanu aktEtapId, aktEtapXid, akcja;
    TPoleSkanu wiadomoscData, tresc;
    bool trescMa = false;
    TPoleSkanu pomiar, dataGps;
    bool zalaczniki = false;
    QVarLengthArray<TPoleSkanu, 4> pliki;
    bool etaAkt = false;
    bool etaCzas = false, etaDystans = false, etaStatus = false;
    TPoleSkanu czas, dystans, status;
};

// The nodes of the byte scanner, for zbierzPodglad.
struct TWezlySkanu
{
    using Pole = TPoleSkanu;
    enum Wezel { Poczatek, Koniec, Tekst, Stop };
    PodgladDokumentSkaner &s;

    Wezel nastepny()
    {
        switch (s.nastepny()) {
        case PodgladDokumentSkaner::Poczatek:
            return Poczatek;
        case PodgladDokumentSkaner::Koniec:
            return Koniec;
        case PodgladDokumentSkaner::Tekst:
            return Tekst;
        default:
            return Stop;
        }
    }
    using Element = TKsztaltPodgladu::Element;
    const TKsztaltPodgladu &ksztalt;
    const Element *oczekiwany = nullptr; // the element the scanner expects next

    void oczekuj(const Element *el)
    {
        oczekiwany = el;
        s.oczekuj(el ? &el->oczekiwany : nullptr);
    }
    // The node of the element that started, a child of `rodzic`: the expected element's when it
    // has the expected name and parent, looked up otherwise; the element that usually follows it
    // is expected next.
    WezelPodgladu wezel(WezelPodgladu rodzic)
    {
        const Element *el = oczekiwany;
        if (el) {
            if (s.oczekiwany() && el->rodzic == rodzic) {
                oczekuj(el->dalej);
                return el->wezel;
            }
            el = el->inaczej;
        }
        if (!el || el->rodzic != rodzic || el->nazwa() != s.nazwa())
            el = ksztalt.znajdz(rodzic, s.nazwa());
        oczekuj(el ? el->dalej : nullptr);
        return wezelDziecka(rodzic, s.nazwa());
    }
    QByteArrayView nazwa() const { return s.nazwa(); }
    template<std::size_t N>
    void ustaw(TPoleSkanu &pole, const char (&atrybut)[N]) const
    {
        pole.ustaw(s.atrybut(atrybut));
    }
    void dodaj(TPoleSkanu &pole) const { pole.dodaj(s.surowy(), s.zwykly(), s.rodzaj()); }
};

// What czytajSurowy gathers, by the same rules, from the scanner's nodes; false for a document the
// scanner does not read or that lacks an element (the stream reader then says why).
bool skanujSurowy(QByteArrayView xml, TSkanDokumentu &d)
{
    using S = PodgladDokumentSkaner;
    // the document element as the server writes it, with its name
    static constexpr S::Oczekiwany kZlecenie{{"ZLECENIE"}, 8, {{{" NAZWA=\""}, 8}}, 1};
    S s(xml);
    s.oczekuj(&kZlecenie);
    if (s.nastepny() != S::Poczatek || !nazwaPodgladu(s.nazwa(), "ZLECENIE"))
        return false;
    d.nazwa.ustaw(s.atrybut("NAZWA"));
    unsigned jest = 0;
    TWezlySkanu wezly{s, ksztaltPodgladu()};
    wezly.oczekuj(&wezly.ksztalt.e[0]);
    if (!zbierzPodglad(wezly, d, jest))
        return false;
    return (jest & wWszystkie) == wWszystkie;
}

// Up to nine plain digits, the bytes of `v` from `od` on, as a number; false for anything else.
inline bool cyfrySkanu(QByteArrayView v, qsizetype od, std::int32_t &w)
{
    const qsizetype n = v.size() - od;
    if (n < 1 || n > 9)
        return false;
    w = 0;
    for (qsizetype i = od; i < v.size(); ++i) {
        const unsigned c = unsigned(std::uint8_t(v[i])) - '0';
        if (c > 9)
            return false;
        w = w * 10 + std::int32_t(c);
    }
    return true;
}

// liczbaPodgladu over the bytes of anything but plain digits: empty, a sign, or the text rule.
bool liczbaSkanuInna(const TPoleSkanu &p, std::int32_t pusty, std::int32_t &wynik)
{
    const QByteArrayView v = p.v;
    if (v.isEmpty()) {
        wynik = pusty;
        return true;
    }
    std::int32_t w;
    if (v[0] == '-' && cyfrySkanu(v, 1, w)) {
        wynik = -w;
        return true;
    }
    return liczbaPodgladu(p.tekst(), pusty, wynik);
}

// liczbaPodgladu over the bytes: up to nine plain digits (the numbers the server writes) read
// where it is called, anything else out of line.
inline bool liczbaSkanu(const TPoleSkanu &p, std::int32_t pusty, std::int32_t &wynik)
{
    std::int32_t w;
    if (cyfrySkanu(p.v, 0, w)) {
        wynik = w;
        return true;
    }
    return liczbaSkanuInna(p, pusty, wynik);
}

// Whether the bytes are ASCII: a short value (a date, a day, a number) by two loads that may
// overlap, both inside it, rather than byte by byte.
bool asciiSkanu(QByteArrayView v)
{
    const char *p = v.data();
    const qsizetype n = v.size();
    if (n > 16)
        return velmo::cp1250::isAscii(v);
    std::uint64_t a = 0, b = 0;
    if (n >= 8) {
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t x, y;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + n - 4, 4);
        a = x;
        b = y;
    } else {
        for (qsizetype i = 0; i < n; ++i)
            a |= std::uint8_t(p[i]);
    }
    return ((a | b) & 0x8080808080808080ull) == 0;
}

// dataPodgladu over the bytes (its Latin-1 form is the bytes themselves when they are ASCII).
TDateTime dataSkanu(const TPoleSkanu &p)
{
    if (!asciiSkanu(p.v))
        return dataPodgladu(p.tekst());
    const TDateTime t = Robocze::TekstXMLNaDataCzas(p.v);
    return t < 0 ? 0 : t;
}

// The UTF-16 of a value's bytes (whole characters the scanner checked) written at `w`: its length.
// ASCII, which most values are, is its own code page and widened by the code page's conversion;
// anything else is decoded as QString::fromUtf8 decodes it.
qsizetype utf16Skanu(QByteArrayView v, char16_t *w)
{
    if (!asciiSkanu(v)) {
        using F = QStringDecoder::Flag;
        QStringDecoder utf8(QStringDecoder::Utf8, F::Stateless);
        QChar *const od = reinterpret_cast<QChar *>(w);
        return utf8.appendToBuffer(od, v) - od;
    }
    velmo::cp1250::toUnicode(v.data(), v.size(), w);
    return v.size();
}

// A record's own texts, which no other record has (its number, sort key, name and uid), made in
// one block of UTF-16 instead of an allocation each: every text is a view of its part of the
// block, ended by its own zero as every QString is, and holds a reference to the block, which
// goes with the last of them. A text that is changed while the block is shared is first copied
// out (a QString detaches from data it shares), so the change never shows in another text.
class TBlokTekstow
{
public:
    // room for `pojemnosc` UTF-16 units, the texts' zeros among them
    explicit TBlokTekstow(qsizetype pojemnosc)
        : m_blok(QTypedArrayData<char16_t>::allocate(pojemnosc))
        , m_w(m_blok.data())
        , m_koniec(m_w + pojemnosc)
    {
        Q_CHECK_PTR(m_w);
    }
    // Where the next text is written, and the room left for it and its zero.
    char16_t *miejsce() const { return m_w; }
    qsizetype zostalo() const { return m_koniec - m_w; }
    // The `n` units written at miejsce() as a text of the block (n of 1 and more).
    QString tekst(qsizetype n)
    {
        Q_ASSERT(n >= 1 && n < zostalo());
        char16_t *const p = zakoncz(n);
        m_blok.d_ptr()->ref();
        return QString(QString::DataPointer(m_blok.d_ptr(), p, n));
    }
    // The same for the last text, which takes the block's own reference.
    QString ostatni(qsizetype n)
    {
        Q_ASSERT(n >= 1 && n < zostalo());
        char16_t *const p = zakoncz(n);
        m_blok.setBegin(p);
        m_blok.size = n;
        return QString(std::move(m_blok));
    }

private:
    char16_t *zakoncz(qsizetype n)
    {
        char16_t *const p = m_w;
        p[n] = u'\0';
        m_w += n + 1;
        return p;
    }
    QString::DataPointer m_blok;
    char16_t *m_w;
    char16_t *const m_koniec;
};

// A status value of one digit as text, without making one for each document.
const QString *cyfraSkanu(const TPoleSkanu &p)
{
    static const QString kCyfry[10]
            = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
               QStringLiteral("8"), QStringLiteral("9")};
    if (p.v.size() == 1 && p.v[0] >= '0' && p.v[0] <= '9')
        return &kCyfry[p.v[0] - '0'];
    return nullptr;
}

// The name of a status; those of one digit (the values the server writes) made once per naming.
template<QString (*Nazwa)(const QString &)>
QString statusSkanu(const TPoleSkanu &p)
{
    static const auto kNazwy = [] {
        std::array<QString, 10> n;
        for (int i = 0; i < 10; ++i)
            n[std::size_t(i)] = Nazwa(QString(QChar(u'0' + i)));
        return n;
    }();
    const QString *cyfra = cyfraSkanu(p);
    return cyfra ? kNazwy[std::size_t(p.v[0] - '0')] : Nazwa(p.tekst());
}

// The record CzytajDokument makes of a gathered document, made from the scanned bytes; false where
// the text reading refuses the document (which then gives the reason).
bool zSkanu(const TSkanDokumentu &d, TCommisionInfo &c, const TNazwy &nazwy,
            TTekstyPodgladu *wspolne)
{
    {
        // the number, its sort key (behind the number: it is made of it), the name and the uid,
        // each with room for its zero (no text's UTF-16 is longer than its UTF-8); an empty one
        // is made as QString::fromUtf8 makes it, the sort key is never empty
        const QByteArrayView numerB = d.numer.v, nazwaB = d.nazwa.v, uidB = d.uid.v;
        TBlokTekstow blok(2 * numerB.size() + nazwaB.size() + uidB.size() + 5);
        const auto wlasny = [&](QByteArrayView v) {
            if (v.isEmpty())
                return QString::fromUtf8(v);
            return blok.tekst(utf16Skanu(v, blok.miejsce()));
        };
        c.CommisionNo = wlasny(numerB);
        const QStringView nr(c.CommisionNo);
        const qsizetype u = nr.indexOf(u'/');
        const QStringView przed = u < 0 ? nr : nr.left(u);
        const QStringView po = u < 0 ? QStringView() : nr.mid(u + 1);
        c.Name = wlasny(nazwaB);
        c.UidText = wlasny(uidB);
        char16_t *k = blok.miejsce();
        k = std::copy_n(po.utf16(), po.size(), k);
        *k++ = u'/';
        std::copy_n(przed.utf16(), przed.size(), k);
        c.SortKey = blok.ostatni(po.size() + 1 + przed.size());
        const qsizetype ukosnik = numerB.indexOf('/');
        const QByteArrayView poB = ukosnik < 0 ? QByteArrayView() : numerB.sliced(ukosnik + 1);
        // the shared day only of bytes in the stream, as the shared texts are kept: a number
        // decoded into the document's own memory is gone with the document
        const TDateTime dzien = !asciiSkanu(poB) ? Robocze::TekstRRMMDDNaDate(po.toLatin1())
                                : wspolne && !d.numer.wWlasnych
                                        ? wspolne->dzienRRMMDD(poB)
                                        : Robocze::TekstRRMMDDNaDate(poB);
        c.CreationDay = dzien > 0 ? std::floor(dzien) : 0;
    }
    std::int32_t aktId = 0;
    if (!liczbaSkanu(d.kierowcaId, 0, c.DriverId) || !liczbaSkanu(d.pojazdId, 0, c.VehicleId)
        || !liczbaSkanu(d.liczbaEtapow, 0, c.StageCount) || !liczbaSkanu(d.aktEtapId, 0, aktId)
        || !liczbaSkanu(d.aktEtapXid, 0, c.StageXid))
        return false;
    const TPoleSkanu brak;
    if (d.etaAkt
        && (!liczbaSkanu(d.etaCzas ? d.czas : brak, -1, c.EtaTime)
            || !liczbaSkanu(d.etaDystans ? d.dystans : brak, -1, c.EtaDistance)
            || !liczbaSkanu(d.etaStatus ? d.status : brak, -1, c.EtaStatus)))
        return false;
    if (c.StageCount < 0 || d.etapy.size() < c.StageCount)
        return false;
    c.Stages.reserve(std::size_t(c.StageCount));
    for (int i = 0; i < c.StageCount; ++i) {
        const TSkanDokumentu::Etap &e = d.etapy[i];
        TStageInfo s;
        if (!liczbaSkanu(e.id, 0, s.Id))
            return false;
        s.Address = e.adres.tekst(wspolne);
        s.Name = e.nazwa.tekst(wspolne);
        s.PlannedArrival = dataSkanu(e.data);
        c.Stages.push_back(std::move(s));
        if (c.CurrentStage == 0 && c.Stages.back().Id == aktId)
            c.CurrentStage = i + 1;
    }
    c.DriverName = d.kierowcaNazwa.tekst(wspolne);
    if (c.DriverName.isEmpty() && nazwy.kierowcaWgXID)
        c.DriverName = nazwy.kierowcaWgXID(c.DriverId);
    c.VehicleName = d.pojazdNazwa.tekst(wspolne);
    if (c.VehicleName.isEmpty() && nazwy.pojazd)
        c.VehicleName = nazwy.pojazd(c.VehicleId);
    c.LastTime = dataSkanu(d.postepData);
    c.GpsTime = dataSkanu(d.dataGps);
    c.Status = statusSkanu<NazwaStatusuZlecenia>(d.statusZlecenia);
    c.StageStatus = statusSkanu<NazwaStatusuEtapu>(d.statusEtapu);
    c.LastMessage = d.tresc.tekst(wspolne);
    c.LastMessageTime = dataSkanu(d.wiadomoscData);
    const qsizetype sr = d.akcja.v.indexOf(';');
    if (sr < 0 || !wspolne || d.akcja.wWlasnych)
        c.Action = QString::fromUtf8(sr < 0 ? d.akcja.v : d.akcja.v.sliced(sr + 1));
    else
        c.Action = wspolne->tekst(d.akcja.v.sliced(sr + 1));
    c.Measurement = d.pomiar.tekst(wspolne);
    if (d.zalaczniki) {
        if (d.pliki.size() == 1) {
            c.Files = d.pliki[0].tekst(wspolne).trimmed();
        } else {
            QStringList p;
            for (const TPoleSkanu &f : d.pliki)
                p << f.tekst().trimmed();
            c.Files = p.join(QStringLiteral("\r\n")).trimmed();
        }
    }
    return true;
}

} // namespace

const std::vector<TKolumna> &Kolumny()
{
    static const std::vector<TKolumna> k{
            {CID_COMM_NO, "CID_COMM_NO", QStringLiteral("Numer"), 0, 80, 80},
            {CID_COMM_NAME, "CID_COMM_NAME", QStringLiteral("Nazwa"), 0, 80, 100},
            {CID_COMM_DRIVER, "CID_COMM_DRIVER", QStringLiteral("Kierowca"), 0, 80, 120},
            {CID_COMM_VEHICLE, "CID_COMM_VEHICLE", QStringLiteral("Pojazd"), 0, 80, 120},
            {CID_COMM_STATUS, "CID_COMM_STATUS", QStringLiteral("Status"), 0, 80, 80},
            {CID_COMM_CURR_STAGE, "CID_COMM_CURR_STAGE", QStringLiteral("Postęp"), 0, 40, 50},
            {CID_COMM_LAST_TIME, "CID_COMM_LAST_TIME", QStringLiteral("Czas"), 0, 120, 120},
            {CID_COMM_STAGE_NAME, "CID_COMM_STAGE_NAME", QStringLiteral("Etap"), 1, 80, 80},
            {CID_COMM_STAGE_STATUS, "CID_COMM_STAGE_STATUS", QStringLiteral("Status"), 1, 80, 80},
            {CID_COMM_STAGE_ADDRESS, "CID_COMM_STAGE_ADDRESS", QStringLiteral("Adres"), 1, 200,
             250},
            {CID_COMM_STAGE_ACTION, "CID_COMM_STAGE_ACTION", QStringLiteral("Akcja"), 1, 60, 150},
            {CID_COMM_STAGE_FILES, "CID_COMM_STAGE_FILES", QStringLiteral("Załączniki"), 1, 150,
             200},
            {CID_COMM_LAST_MSG, "CID_COMM_LAST_MSG", QStringLiteral("Treść"), 2, 100, 200},
            {CID_COMM_LAST_MSG_DATE, "CID_COMM_LAST_MSG_DATE", QStringLiteral("Czas"), 2, 120, 120},
            {CID_COMM_ETA_TIME, "CID_COMM_ETA_TIME", QStringLiteral("Czas"), 4, 100, 200},
            {CID_COMM_ETA_DIST, "CID_COMM_ETA_DIST", QStringLiteral("Dystans"), 4, 120, 120},
            {CID_COMM_ETA_STATUS, "CID_COMM_ETA_STATUS", QStringLiteral("Status"), 4, 120, 120},
    };
    return k;
}

const std::vector<TPasmo> &Pasma()
{
    static const std::vector<TPasmo> p{{QStringLiteral("Zlecenie"), false},
                                       {QStringLiteral("Etap"), false},
                                       {QStringLiteral("Wiadomość"), false},
                                       {QStringLiteral("Dane"), true},
                                       {QStringLiteral("ETA"), false}};
    return p;
}

QString NazwaStatusuZlecenia(const QString &wartosc)
{
    bool ok = false;
    const int n = wartosc.trimmed().toInt(&ok);
    if (!ok)
        return wartosc;
    switch (n) {
    case 0:
        return QStringLiteral("Niewysłane");
    case 1:
        return QStringLiteral("Nowe");
    case 2:
        return QStringLiteral("Rozpoczęte");
    case 3:
        return QStringLiteral("Zakończone");
    case 4:
        return QStringLiteral("Odebrane");
    case 5:
        return QStringLiteral("Odczytane");
    default:
        return {};
    }
}

QString NazwaStatusuEtapu(const QString &wartosc)
{
    if (wartosc.isEmpty())
        return {};
    switch (wartosc.at(0).unicode()) {
    case '0':
        return QStringLiteral("Rozpoczęty");
    case '1':
        return QStringLiteral("Przyjazd");
    case '2':
        return QStringLiteral("Zakończony");
    case '4':
        return QStringLiteral("Odczytany");
    default:
        return wartosc;
    }
}

QString NazwaStatusuEta(std::int32_t status)
{
    switch (status) {
    case 0:
        return QStringLiteral("Zgodnie z planem");
    case 1:
        return QStringLiteral("Opóźnienie");
    case 2:
        return QStringLiteral("Spóźnienie");
    default:
        return {};
    }
}

TNazwy NazwyProgramu()
{
    TNazwy n;
    n.pojazd = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    n.kierowcaWgXID = [](std::int32_t xid) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcyWgXID(xid) : QString();
    };
    return n;
}

namespace {

// `swiezy`: `c` is a new record whose contents do not matter when the document does not read, so
// the record is made in place rather than made aside and moved in.
bool czytajSkanem(QByteArrayView xml, TCommisionInfo &c, const TNazwy &nazwy,
                  TTekstyPodgladu *wspolne, bool swiezy)
{
    if (xml.size() > kMaksRozmiarDokumentu)
        return false;
    TSkanDokumentu d;
    if (!skanujSurowy(xml, d))
        return false;
    if (swiezy)
        return zSkanu(d, c, nazwy, wspolne);
    TCommisionInfo r;
    if (!zSkanu(d, r, nazwy, wspolne))
        return false;
    c = std::move(r);
    return true;
}

bool czytajDokument(QByteArrayView xml, TCommisionInfo &c, const TNazwy &nazwy, QString *blad,
                    TTekstyPodgladu *wspolne, bool swiezy)
{
    // the scanner reads what the server writes; a document it does not read, and one that does
    // not read at all, the stream reader reads and gives the reason (it starts the record anew)
    if (czytajSkanem(xml, c, nazwy, wspolne, swiezy))
        return true;
    return CzytajDokumentStrumieniem(xml, c, nazwy, blad);
}

} // namespace

bool CzytajDokument(QByteArrayView xml, TCommisionInfo &c, const TNazwy &nazwy, QString *blad)
{
    return czytajDokument(xml, c, nazwy, blad, nullptr, false);
}

bool CzytajDokumentSkanem(QByteArrayView xml, TCommisionInfo &c, const TNazwy &nazwy)
{
    return czytajSkanem(xml, c, nazwy, nullptr, false);
}

bool CzytajDokumentStrumieniem(QByteArrayView xml, TCommisionInfo &c, const TNazwy &nazwy,
                               QString *blad)
{
    QString powod;
    const auto nie = [&](const QString &p) {
        if (blad)
            *blad = p;
        return false;
    };
    if (xml.size() > kMaksRozmiarDokumentu)
        return nie(QStringLiteral("dokument większy niż %1 bajtów").arg(kMaksRozmiarDokumentu));
    TSurowyDokument d;
    if (!czytajSurowy(xml, d, powod))
        return nie(powod);
    c = TCommisionInfo();
    c.Name = d.nazwa;
    c.CommisionNo = d.numer;
    c.UidText = d.uid;
    const qsizetype ukosnik = d.numer.indexOf(u'/');
    const QString przed = ukosnik < 0 ? d.numer : d.numer.left(ukosnik);
    const QString po = ukosnik < 0 ? QString() : d.numer.mid(ukosnik + 1);
    c.SortKey = po + u'/' + przed;
    const TDateTime dzien = Robocze::TekstRRMMDDNaDate(po.toLatin1());
    c.CreationDay = dzien > 0 ? std::floor(dzien) : 0;
    const auto liczba = [&](const QString &t, std::int32_t pusty, std::int32_t &w, const char *co) {
        if (liczbaPodgladu(t, pusty, w))
            return true;
        powod = QStringLiteral("%1 nie jest liczbą (%2)").arg(QLatin1String(co), t);
        return false;
    };
    std::int32_t aktId = 0;
    if (!liczba(d.kierowcaId, 0, c.DriverId, "INFO/KIEROWCA/ID")
        || !liczba(d.pojazdId, 0, c.VehicleId, "INFO/POJAZD/ID")
        || !liczba(d.liczbaEtapow, 0, c.StageCount, "INFO/ETAPY LICZBA")
        || !liczba(d.aktEtapId, 0, aktId, "POSTEP/AKT_ETAP ID")
        || !liczba(d.aktEtapXid, 0, c.StageXid, "POSTEP/AKT_ETAP XID"))
        return nie(powod);
    if (d.etaAkt
        && (!liczba(d.etaCzas ? d.czas : QString(), -1, c.EtaTime, "ETA/AKT_ETAP/CZAS")
            || !liczba(d.etaDystans ? d.dystans : QString(), -1, c.EtaDistance,
                       "ETA/AKT_ETAP/DYSTANS")
            || !liczba(d.etaStatus ? d.status : QString(), -1, c.EtaStatus, "ETA/AKT_ETAP/STATUS")))
        return nie(powod);
    if (c.StageCount < 0)
        return nie(QStringLiteral("ujemna liczba etapów"));
    if (int(d.etapy.size()) < c.StageCount)
        return nie(QStringLiteral("%1 etapów zamiast %2").arg(d.etapy.size()).arg(c.StageCount));
    for (int i = 0; i < c.StageCount; ++i) {
        const TSurowyDokument::Etap &e = d.etapy[std::size_t(i)];
        TStageInfo s;
        s.Address = e.adres;
        s.Name = e.nazwa;
        s.PlannedArrival = dataPodgladu(e.data);
        if (!liczba(e.id, 0, s.Id, "ETAP ID"))
            return nie(powod);
        c.Stages.push_back(std::move(s));
        if (c.CurrentStage == 0 && c.Stages.back().Id == aktId)
            c.CurrentStage = i + 1;
    }
    c.DriverName = d.kierowcaNazwa;
    if (c.DriverName.isEmpty() && nazwy.kierowcaWgXID)
        c.DriverName = nazwy.kierowcaWgXID(c.DriverId);
    c.VehicleName = d.pojazdNazwa;
    if (c.VehicleName.isEmpty() && nazwy.pojazd)
        c.VehicleName = nazwy.pojazd(c.VehicleId);
    c.LastTime = dataPodgladu(d.postepData);
    c.GpsTime = dataPodgladu(d.dataGps);
    c.Status = NazwaStatusuZlecenia(d.statusZlecenia);
    c.StageStatus = NazwaStatusuEtapu(d.statusEtapu);
    c.LastMessage = d.tresc;
    c.LastMessageTime = dataPodgladu(d.wiadomoscData);
    const qsizetype sr = d.akcja.indexOf(u';');
    c.Action = sr < 0 ? d.akcja : d.akcja.mid(sr + 1);
    c.Measurement = d.pomiar;
    if (d.zalaczniki) {
        QStringList p;
        for (const QString &f : d.pliki)
            p << f.trimmed();
        c.Files = p.join(QStringLiteral("\r\n")).trimmed();
    }
    return true;
}

QString TekstKomorki(const TCommisionInfo &c, int id)
{
    const auto dataCzas = [](TDateTime t) {
        return t == 0 ? QString() : QString::fromLatin1(Robocze::DataCzasTekst(t));
    };
    const TStageInfo *etap = c.CurrentStage >= 1 && c.CurrentStage <= int(c.Stages.size())
                                     ? &c.Stages[std::size_t(c.CurrentStage - 1)]
                                     : nullptr;
    switch (id) {
    case CID_COMM_NO:
        return c.CommisionNo;
    case CID_COMM_NAME:
        return c.Name;
    case CID_COMM_DRIVER:
        return c.DriverName;
    case CID_COMM_VEHICLE:
        return c.VehicleName;
    case CID_COMM_STATUS:
        return c.Status;
    case CID_COMM_CURR_STAGE:
        return QStringLiteral("%1/%2").arg(c.CurrentStage).arg(c.StageCount);
    case CID_COMM_LAST_TIME:
        return dataCzas(c.LastTime);
    case CID_COMM_STAGE_NAME:
        return etap ? etap->Name : QString();
    case CID_COMM_STAGE_STATUS:
        return c.StageStatus;
    case CID_COMM_STAGE_ADDRESS:
        return etap ? etap->Address : QString();
    case CID_COMM_STAGE_ACTION:
        return c.Action;
    case CID_COMM_STAGE_FILES:
        return c.Files;
    case CID_COMM_LAST_MSG:
        return c.LastMessage;
    case CID_COMM_LAST_MSG_DATE:
        return dataCzas(c.LastMessageTime);
    case CID_COMM_ETA_TIME:
        return c.EtaTime < 0 ? QString()
                             : QStringLiteral("%1h:%2m").arg(c.EtaTime / 60).arg(c.EtaTime % 60);
    case CID_COMM_ETA_DIST:
        return c.EtaDistance < 0 ? QString()
                                 : QString::number(c.EtaDistance) + QStringLiteral("km");
    case CID_COMM_ETA_STATUS:
        return NazwaStatusuEta(c.EtaStatus);
    default:
        return {};
    }
}

bool OsCzasu(const TCommisionInfo &c, TDateTime dzis, TDateTime &od, TDateTime &do_,
             std::vector<TElementOsi> &elementy)
{
    elementy.clear();
    if (c.Stages.empty())
        return false;
    constexpr double kPiecMinut = 5.0 / 1440;
    od = std::floor(c.Stages.front().PlannedArrival);
    const double koniec = std::max(std::floor(dzis), std::floor(c.Stages.back().PlannedArrival));
    do_ = koniec + (86400000.0 - 1) / 86400000.0;
    for (const TStageInfo &s : c.Stages)
        elementy.push_back({s.Name + QStringLiteral(": ") + s.Address,
                            s.PlannedArrival - kPiecMinut, s.PlannedArrival + kPiecMinut});
    return true;
}

QString FolderUstawien()
{
    return Robocze::KatalogProgramu() + QStringLiteral("Podglad/Zlecenia/");
}

int CzytajDniWstecz(const QString &folder)
{
    velmo::TPlikIni ini;
    ini.Czytaj(folder + QStringLiteral("opcje.ini"));
    const int d = ini.CzytajLiczbe(QStringLiteral("OPCJE"), QStringLiteral("DniWstecz"),
                                   kDniWsteczDomyslnie);
    return std::clamp(d, 0, kDniWsteczMaks);
}

bool ZapiszDniWstecz(const QString &folder, int dni)
{
    velmo::TPlikIni ini;
    const QString plik = folder + QStringLiteral("opcje.ini");
    ini.Czytaj(plik); // other keys stay
    ini.PiszLiczbe(QStringLiteral("OPCJE"), QStringLiteral("DniWstecz"), dni);
    return ini.Zapisz(plik);
}

// A large list is mapped in whole huge pages on its own (velmo::MapujBlokDuzychStron), so that a
// refresh neither faults in every 4 KB of it nor leaves the heap grown by it.
void *ZajmijPamiecZlecen(std::size_t bajty)
{
    if (bajty < kPamiecDuzychStron)
        return ::operator new(bajty);
    return velmo::MapujBlokDuzychStron(bajty);
}

void ZwolnijPamiecZlecen(void *p, std::size_t bajty) noexcept
{
    if (bajty < kPamiecDuzychStron)
        ::operator delete(p, bajty);
    else
        velmo::OddajMapowanyBlokDuzychStron(p, bajty);
}

TZleceniaPodglad::TZleceniaPodglad()
    : PojazdWBazie([](std::int32_t id) { return OWarstwaBaz && OWarstwaBaz->PojazdWgId(id); })
    , Nazwy(NazwyProgramu())
    , Dzis([] { return std::floor(velmo::now()); })
{}

int TZleceniaPodglad::Znajdz(const QString &nr) const
{
    const auto it = std::lower_bound(
            m_lista.begin(), m_lista.end(), nr, [](const TCommisionInfo &c, const QString &n) {
                return QString::compare(c.CommisionNo, n, Qt::CaseSensitive) < 0;
            });
    return it != m_lista.end() && it->CommisionNo == nr ? int(it - m_lista.begin()) : -1;
}

void TZleceniaPodglad::UstawDniWstecz(int dni)
{
    dni = std::clamp(dni, 0, kDniWsteczMaks);
    if (dni == m_dniWstecz)
        return;
    m_dniWstecz = dni;
    m_zmianaDni = true;
}

void TZleceniaPodglad::WczytajDniWstecz(int dni)
{
    m_dniWstecz = std::clamp(dni, 0, kDniWsteczMaks);
    m_zmianaDni = false;
}

TDateTime TZleceniaPodglad::Od() const
{
    return std::floor(Dzis()) - m_dniWstecz;
}

TDateTime TZleceniaPodglad::Do() const
{
    return std::floor(Dzis());
}

bool TZleceniaPodglad::Tyk()
{
    ++m_licznik;
    if (m_licznik < kOkresOdswiezania)
        return false;
    m_licznik = 0;
    return true;
}

TZleceniaPodglad::TWynik TZleceniaPodglad::Wczytaj(const QByteArray &strumien)
{
    TWynik w;
    // the documents are read where the stream holds them: none is copied out first
    std::vector<TWpisPaczki> pliki;
    QString bladPaczki;
    if (!TOXMLDataBin::WpisyPaczkiPlikow(strumien, pliki, &bladPaczki)) {
        // the getter adds only whole days, so this is a stream it did not make
        TraceBledow(
                QStringLiteral("Podgląd zleceń: uszkodzony strumień plików (%1)").arg(bladPaczki));
        pliki.clear();
        ++w.bledne;
        w.bledy << bladPaczki;
    }
    // one record a document at most: the list grows without moving the records again, and each
    // document is read into the room behind the last record, where a new order usually stays
    // (references into the list hold while no record is added beyond the room reserved)
    m_lista.reserve(m_lista.size() + pliki.size());
    TTekstyPodgladu wspolne;
    for (const TWpisPaczki &p : pliki) {
        TCommisionInfo &c = m_lista.emplace_back();
        // the record read is taken off again on every way out of the document but that of a new
        // order staying where it was read, an exception's among them (a question to the vehicle
        // base may throw), so that the list is left as it was
        struct TCzytany
        {
            TListaZlecen &lista;
            bool zostaje = false;
            ~TCzytany()
            {
                if (!zostaje)
                    lista.pop_back();
            }
        } czytany{m_lista};
        QString blad;
        if (!czytajDokument(p.dane, c, Nazwy, &blad, &wspolne, true)) {
            // one unreadable document costs only itself: the later ones of the refresh are read
            const QString opis
                    = velmo::fromCp1250(p.nazwa.toByteArray()) + QStringLiteral(": ") + blad;
            TraceBledow(QStringLiteral("Podgląd zleceń: pominięty plik ") + opis);
            w.bledy << opis;
            ++w.bledne;
            continue;
        }
        if (c.VehicleId <= 0 || !PojazdWBazie || !PojazdWBazie(c.VehicleId)) {
            ++w.obce;
            continue;
        }
        // one search among the records before it finds a known order and the place of a new one
        // (the order Znajdz keeps); the folder lists its documents in order, so a number past the
        // last one stays where it was read
        const auto przed = [](const TCommisionInfo &a, const QString &n) {
            return QString::compare(a.CommisionNo, n, Qt::CaseSensitive) < 0;
        };
        const auto koniec = m_lista.end() - 1;
        if (koniec == m_lista.begin() || przed(*(koniec - 1), c.CommisionNo)) {
            czytany.zostaje = true;
            ++w.nowe;
            continue;
        }
        const auto it = std::lower_bound(m_lista.begin(), koniec, c.CommisionNo, przed);
        if (it == koniec || it->CommisionNo != c.CommisionNo) {
            TCommisionInfo nowy = std::move(c);
            m_lista.pop_back();
            czytany.zostaje = true; // taken off already; the list has room for the insertion
            m_lista.insert(it, std::move(nowy));
            ++w.nowe;
            continue;
        }
        TCommisionInfo &z = *it;
        z.LastTime = c.LastTime;
        z.GpsTime = c.GpsTime;
        z.Status = c.Status;
        z.CurrentStage = c.CurrentStage;
        z.StageStatus = c.StageStatus;
        z.LastMessage = c.LastMessage;
        z.LastMessageTime = c.LastMessageTime;
        z.StageXid = c.StageXid;
        z.Action = c.Action;
        z.Files = c.Files;
        // the estimate is state too: kept from the first reading it would go stale at once
        z.EtaTime = c.EtaTime;
        z.EtaDistance = c.EtaDistance;
        z.EtaStatus = c.EtaStatus;
        ++w.zmienione;
    }
    if (m_zmianaDni) {
        const TDateTime granica = Od();
        std::erase_if(m_lista,
                      [granica](const TCommisionInfo &c) { return c.CreationDay < granica; });
        m_zmianaDni = false;
    }
    return w;
}

TModelZlecenPodgladu::TModelZlecenPodgladu(const TZleceniaPodglad &dane, QObject *parent)
    : ReportTableModel(
            [] {
                std::vector<velmo::grid::ColumnSpec> s;
                int pozycja = 0;
                for (const TKolumna &k : Kolumny()) {
                    velmo::grid::ColumnSpec c;
                    c.id = pozycja++;
                    c.caption = k.naglowek;
                    c.widthHint = k.szerokosc;
                    c.chooserName = Pasma()[std::size_t(k.pasmo)].nazwa + QStringLiteral(" - ")
                                    + k.naglowek;
                    if (k.id == CID_COMM_ETA_TIME || k.id == CID_COMM_ETA_DIST)
                        c.kind = velmo::grid::ValueKind::Integer;
                    if (k.id == CID_COMM_LAST_TIME || k.id == CID_COMM_LAST_MSG_DATE)
                        c.kind = velmo::grid::ValueKind::DateTime;
                    s.push_back(c);
                }
                return s;
            }(),
            parent)
    , m_dane(dane)
{}

int TModelZlecenPodgladu::IdWartosci(int kolumna)
{
    const auto &k = Kolumny();
    return kolumna >= 0 && kolumna < int(k.size()) ? k[std::size_t(kolumna)].id : -1;
}

int TModelZlecenPodgladu::Kolumna(int idWartosci)
{
    const auto &k = Kolumny();
    for (std::size_t i = 0; i < k.size(); ++i)
        if (k[i].id == idWartosci)
            return int(i);
    return -1;
}

int TModelZlecenPodgladu::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_dane.Lista().size());
}

QVariant TModelZlecenPodgladu::rawValue(int row, int kolumna) const
{
    const TCommisionInfo &c = m_dane.Lista()[std::size_t(row)];
    const int id = IdWartosci(kolumna);
    switch (id) {
    case CID_COMM_NO:
        return c.SortKey;
    case CID_COMM_LAST_TIME:
        return c.LastTime;
    case CID_COMM_LAST_MSG_DATE:
        return c.LastMessageTime;
    case CID_COMM_CURR_STAGE:
        return c.CurrentStage;
    case CID_COMM_ETA_TIME:
        return c.EtaTime;
    case CID_COMM_ETA_DIST:
        return c.EtaDistance;
    default:
        return TekstKomorki(c, id);
    }
}

QString TModelZlecenPodgladu::displayText(int row, int kolumna) const
{
    const int id = IdWartosci(kolumna);
    QString t = TekstKomorki(m_dane.Lista()[std::size_t(row)], id);
    // the grid's cells show their lines split at '|': one attachment a line
    if (id == CID_COMM_STAGE_FILES)
        t.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    return t;
}

void TModelZlecenPodgladu::Odswiez()
{
    beginResetModel();
    endResetModel();
}

} // namespace NW_ZleceniaPodglad
