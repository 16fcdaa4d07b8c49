#include "core/PomoceVL.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/Tick.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cstring>

TOPomoceVL *OPomoceVL = nullptr;

namespace PomoceVL {

namespace {

// Byte order of keys: unsigned bytes, a key that begins another comes first.
bool keyLess(const QByteArray &a, const QByteArray &b)
{
    return std::lexicographical_compare(
            a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
}

OknoKomunikatuCzasowego *g_timedWindow = nullptr;

} // namespace

bool CzytajLinieJezykowa(QByteArrayView line, TRekTekstJezykowy &entry)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    const QByteArrayView rest = line.sliced(eq + 1);
    const qsizetype q1 = rest.indexOf('"');
    if (q1 < 0)
        return false;
    const qsizetype q2 = rest.indexOf('"', q1 + 1);
    if (q2 < 0)
        return false;
    const QByteArrayView key = line.first(eq);
    const QByteArrayView text = rest.sliced(q1 + 1, q2 - q1 - 1);
    entry.Klucz = key.first(std::min<qsizetype>(key.size(), kDlugoscKlucza)).toByteArray();
    entry.Tekst = text.first(std::min<qsizetype>(text.size(), kDlugoscTekstu)).toByteArray();
    return true;
}

void SlownikZTekstu(Slownik &slownik, const QByteArray &text)
{
    SlownikWyczysc(slownik);
    for (const QByteArray &line : velmo::splitLines(text)) {
        TRekTekstJezykowy e;
        if (CzytajLinieJezykowa(line, e))
            slownik.wpisy.push_back(std::move(e));
    }
    std::sort(slownik.wpisy.begin(), slownik.wpisy.end(),
              [](const TRekTekstJezykowy &a, const TRekTekstJezykowy &b) {
                  return keyLess(a.Klucz, b.Klucz);
              });
}

QString SciezkaPlikuJezykowego(const QString &fileName)
{
    const QString rel = QStringLiteral("lang/") + QString(fileName).replace(u'\\', u'/');
    const QString inProgram = velmo::programFolder() + rel;
    if (QFileInfo::exists(inProgram))
        return inProgram;
    return velmo::executableFolder() + rel;
}

void SlownikUtworz(Slownik &slownik)
{
    slownik.wpisy.clear();
}

void SlownikWczytaj(Slownik &slownik, const QString &fileName)
{
    SlownikWyczysc(slownik);
    QFile f(SciezkaPlikuJezykowego(fileName));
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return; // a read error leaves every text empty
    SlownikZTekstu(slownik, bytes);
}

QString SlownikTekst(const Slownik &slownik, const QString &key)
{
    QByteArray k = velmo::toCp1250(key);
    if (k.size() > kDlugoscKlucza)
        k.truncate(kDlugoscKlucza);
    const auto it = std::lower_bound(
            slownik.wpisy.begin(), slownik.wpisy.end(), k,
            [](const TRekTekstJezykowy &e, const QByteArray &x) { return keyLess(e.Klucz, x); });
    if (it == slownik.wpisy.end() || it->Klucz != k)
        return {};
    return velmo::fromCp1250(it->Tekst);
}

void SlownikWyczysc(Slownik &slownik)
{
    slownik.wpisy.clear();
}

void SlownikZwolnij(Slownik &slownik)
{
    SlownikWyczysc(slownik);
    slownik.wpisy.shrink_to_fit();
}

QString TekstGlobalny(const QString &key)
{
    return OPomoceVL ? SlownikTekst(OPomoceVL->SlownikGlobalny, key) : QString();
}

QString SlownikTekstLub(const Slownik &slownik, const char *key, const char *fallback)
{
    const QString t = SlownikTekst(slownik, QString::fromLatin1(key));
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

QString TekstGlobalnyLub(const char *key, const char *fallback)
{
    const QString t = TekstGlobalny(QString::fromLatin1(key));
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

QString TypSilnika(int typ)
{
    if (typ < 1 || typ > 3)
        return {};
    return TypySilnika[static_cast<size_t>(typ - 1)];
}

velmo::TColor KolorZTekstu(QByteArrayView text)
{
    // one component: the part up to the next comma (the whole rest for blue); 255 when there is no
    // comma before green or red, or the number cannot be read
    auto component = [&text](bool last) -> int {
        QByteArrayView part;
        if (last) {
            part = text;
            text = {};
        } else {
            const qsizetype comma = text.indexOf(',');
            if (comma < 0)
                return 255;
            part = text.first(comma);
            text = text.sliced(comma + 1);
        }
        return velmo::strToIntDef(part, 255) & 0xFF;
    };
    const int r = component(false);
    const int g = component(false);
    const int b = component(true);
    return velmo::kolorRGB(r, g, b);
}

KoloryOkien KoloryZPliku(const QByteArray &text)
{
    static const char *const keys[4] = {"KOLOROKNOA1", "KOLOROKNOA2", "KOLOROKNOB1", "KOLOROKNOB2"};
    QByteArray values[4] = {"255,255,255", "121,121,255", "255,255,255", "220,220,255"};
    for (const QByteArray &line : velmo::splitLines(text)) {
        for (int k = 0; k < 4; ++k) {
            if (velmo::lineHasKey(line, keys[k])) {
                values[k] = ObslXML::TekstWCudzyslowie(line);
                break;
            }
        }
    }
    return {KolorZTekstu(values[0]), KolorZTekstu(values[1]), KolorZTekstu(values[2]),
            KolorZTekstu(values[3])};
}

void WczytajKolory()
{
    QByteArray text;
    QFile f(velmo::programPath(QStringLiteral("kolory.cfg")));
    if (f.open(QIODevice::ReadOnly))
        text = f.readAll();
    const KoloryOkien k = KoloryZPliku(text);
    KolorOknoA1 = k.A1;
    KolorOknoA2 = k.A2;
    KolorOknoB1 = k.B1;
    KolorOknoB2 = k.B2;
    KolorMenuA = velmo::kolorRGB(255, 251, 245);
    KolorMenuB = velmo::kolorRGB(231, 239, 246);
}

QImage ObrazGradientu(QSize size, velmo::TColor start, velmo::TColor end, int kind)
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    QImage img(w, h, QImage::Format_RGB32);
    const int s[3] = {velmo::kolorR(start), velmo::kolorG(start), velmo::kolorB(start)};
    const int d[3]
            = {velmo::kolorR(end) - s[0], velmo::kolorG(end) - s[1], velmo::kolorB(end) - s[2]};
    // the colour at fraction num / den of the way
    auto at = [&](std::int64_t num, std::int64_t den) {
        return qRgb(static_cast<int>(s[0] + d[0] * num / den),
                    static_cast<int>(s[1] + d[1] * num / den),
                    static_cast<int>(s[2] + d[2] * num / den));
    };
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        switch (kind) {
        case GradientOdGory:
            std::fill(line, line + w, at(y, h));
            break;
        case GradientUkosny:
            // (x / w + y / h) / 2 = (x h + y w) / (2 w h)
            for (int x = 0; x < w; ++x)
                line[x] = at(std::int64_t(x) * h + std::int64_t(y) * w, 2 * std::int64_t(w) * h);
            break;
        default:
            if (y == 0) {
                for (int x = 0; x < w; ++x)
                    line[x] = at(x, w);
            } else {
                std::memcpy(line, img.constScanLine(0), static_cast<size_t>(w) * sizeof(QRgb));
            }
            break;
        }
    }
    return img;
}

void RysujGradient(QPainter &painter, const QRect &rect, velmo::TColor start, velmo::TColor end,
                   int kind)
{
    const QImage img = ObrazGradientu(rect.size(), start, end, kind);
    if (!img.isNull())
        painter.drawImage(rect.topLeft(), img);
}

void ZapiszPodswietlenieMenu()
{
    std::uint32_t t = velmo::tickMs();
    if (t == 0)
        t = 1; // 0 means "never"
    CzasPodswietleniaMenu = t;
}

void UstawOknoKomunikatuCzasowego(OknoKomunikatuCzasowego *okno)
{
    g_timedWindow = okno;
}
OknoKomunikatuCzasowego *OknoKomunikatu()
{
    return g_timedWindow;
}

} // namespace PomoceVL

TOPomoceVL::TOPomoceVL(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TOPomoceVL"));
    OPomoceVL = this;
}

TOPomoceVL::~TOPomoceVL()
{
    PomoceVL::SlownikZwolnij(SlownikGlobalny);
    if (OPomoceVL == this)
        OPomoceVL = nullptr;
}

void TOPomoceVL::creationHandler()
{
    using namespace PomoceVL;
    WczytajKolory();
    SlownikUtworz(SlownikGlobalny);
    SlownikWczytaj(SlownikGlobalny, QStringLiteral("globalne.txt"));
    for (int i = 0; i < 3; ++i) {
        QByteArray t = velmo::toCp1250(
                SlownikTekst(SlownikGlobalny, QStringLiteral("TypSilnika%1").arg(i + 1)));
        t.truncate(40);
        TypySilnika[static_cast<size_t>(i)] = velmo::fromCp1250(t);
    }
    TekstUwaga = SlownikTekst(SlownikGlobalny, QStringLiteral("Uwaga"));
    TekstWejscie = SlownikTekst(SlownikGlobalny, QStringLiteral("swejscie"));
    TekstStacyjka = SlownikTekst(SlownikGlobalny, QStringLiteral("sstacyjka"));
}

void TOPomoceVL::Gradient(QPainter &painter, const QRect &rect, velmo::TColor start,
                          velmo::TColor end, int kind)
{
    PomoceVL::RysujGradient(painter, rect, start, end, kind);
}

void TOPomoceVL::GradientPoziomy(QPainter &painter, const QRect &rect, velmo::TColor start,
                                 velmo::TColor end)
{
    Gradient(painter, rect, start, end, PomoceVL::GradientOdLewej);
}

void TOPomoceVL::GradientPionowy(QPainter &painter, const QRect &rect, velmo::TColor start,
                                 velmo::TColor end)
{
    Gradient(painter, rect, start, end, PomoceVL::GradientOdGory);
}

void TOPomoceVL::PokazKomunikatCzasowy(const QString &linia1, const QString &linia2,
                                       velmo::TColor kolor, int sekundy, const QString &przycisk)
{
    if (auto *okno = PomoceVL::OknoKomunikatu())
        okno->PokazKomunikat(linia1, linia2, kolor, sekundy, przycisk);
}

bool TOPomoceVL::MenuNiedawnoAktywne(int ms) const
{
    if (ms < 0)
        return false;
    const std::uint32_t last = PomoceVL::CzasPodswietleniaMenu;
    if (last == 0)
        return false;
    return velmo::tickMs() - last < static_cast<std::uint32_t>(ms);
}
