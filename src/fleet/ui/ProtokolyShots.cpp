// A haulier's week of handovers: trailer changes and driver changes on three vehicles, each
// protocol a package made as the terminals make them, with signatures drawn on the screen.
#include "fleet/ui/ProtokolyShots.h"

#include "fleet/ui/RaportPrzekazania.h"
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "maps/CacheGeo.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzDate.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QTabWidget>
#include <QTableWidget>

#include <zlib.h>

#include <cmath>

namespace velmo {

namespace {

struct PzsPojazd
{
    std::int32_t sn;
    const char *nazwa;
};

// The order matters: pzsProtokoly() uses index 0 for the trailer handover and 1 and 2 for the
// vehicle ones, and takes the handing driver from an array of its own with the same index.
const PzsPojazd kPzsPojazdy[] = {{100001, "EL 4K211 Scania R450"},
                                 {100002, "EL 7P034 Iveco Daily"},
                                 {100003, "WX 2C915 MAN TGX"}};

// A signature drawn as a pen stroke would leave it.
std::string pzsPodpis(int ziarno)
{
    QImage img(360, 120, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it needs filling before anything is drawn.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 120), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path(QPointF(30, 80));
    for (int i = 0; i < 9; ++i) {
        const double x = 50 + i * 32;
        // The remainder varies the strokes but gives the same picture for the same ziarno. For 0
        // the heights start 40, 77, 74; for 5 the first is 60 + 15 - 20 = 55. They stay between 40
        // and 79, so even the control points, from 30 above to 35 below, lie within the 120 rows.
        const double y = 60 + ((i * 37 + ziarno * 11) % 40) - 20;
        path.cubicTo(QPointF(x - 10, y - 30), QPointF(x + 8, y + 35), QPointF(x + 16, y));
    }
    p.drawPath(path);
    p.drawLine(QPointF(40, 100), QPointF(320, 98));
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG", 90);
    return b.toStdString();
}

// A handover as the terminal reports it.
struct PzsHandover
{
    std::int32_t sn = 0;
    TDateTime time = 0;
    long number = 0;
    std::string fileName, kind, templateId, handing, receiving, note;
    double lon = 0, lat = 0;
    int direction = 0, notes = 0, attachments = 0;
    std::vector<std::string> attachmentNames;
};

// A handover with its package: the list service answers from h and the download service from zip,
// joined by h.fileName.
struct PzsProtokol
{
    PzsHandover h;
    std::string zip;
};

// The result counts in days, so callers add times as fractions: 6.5 / 24 is half past six in the
// morning.
TDateTime pzsData(int y, int m, int d, int h = 0, int mi = 0)
{
    TDateTime t = 0;
    DateTimeParts p;
    p.year = y;
    p.month = m;
    p.day = d;
    p.hour = h;
    p.minute = mi;
    tryEncodeDateTime(p, t);
    return t;
}

std::string pzsCzas(TDateTime t)
{
    return toQDateTime(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// The compact form for the server's list, with a two-digit year: 15 March 2026, 18:00 becomes
// 260315180000.
std::string pzsProtokolDaty(TDateTime t)
{
    return toQDateTime(t).toString(QStringLiteral("yyMMddHHmmss")).toStdString();
}

// The protocol text as the terminal writes it (cp1250 key=value lines).
std::string pzsTekst(const PzsHandover &h)
{
    std::string t;
    auto line = [&](const std::string &k, const std::string &v) { t += k + "=" + v + "\r\n"; };
    line("id", h.templateId);
    line("rodzaj", h.kind);
    line("typprot", std::to_string(h.direction));
    line("zdajacy:1", h.handing);
    line("przyjmujacy:1", h.receiving);
    line("dataprot:1", pzsCzas(h.time));
    line("miejsce:1", QString::number(h.lon, 'f', 6).toStdString() + "/"
                              + QString::number(h.lat, 'f', 6).toStdString());
    line("!@#$%_uwagilicz", std::to_string(h.notes));
    line("!@#$%_plikilicz", std::to_string(h.attachments));
    // Kind "0" writes the fields of a vehicle and any other kind those of a trailer; the lines
    // before and after this choice are common to both.
    if (h.kind == "0") {
        line("nrrej", "EL " + std::to_string(h.sn % 10000) + "K");
        // The remainder is taken before the multiplication: number 460901 gives 901 * 37 = 33337,
        // so 213337. The fuel below becomes 35 + 1 = 36 %.
        line("przebieg", std::to_string(180000 + h.number % 1000 * 37));
        line("paliwo", std::to_string(35 + h.number % 50) + " %");
        line("dowod", "1");
        line("apteczka", "1");
        // Missing in every third protocol: 460902 and 460905 divide by three, so the sheets show
        // both answers.
        line("gasnica", h.number % 3 ? "1" : "0");
        line("trojkat", "1");
        line("opony", "dobre, bieżnik 6 mm");
    } else {
        line("nrnaczepy", "WX 4N" + std::to_string(h.number % 1000));
        line("plandeka", "0");
        line("pasy", "12");
        line("oswietlenie", "1");
        line("opony", "dobre");
    }
    line("uwaga1", h.note);
    line("uwaga1_zal", h.attachmentNames.front());
    // Reads the first two names without a check, so attachmentNames must hold at least two.
    line("pliki", h.attachmentNames[0] + ";" + h.attachmentNames[1]);
    line("podpis_zd", "podpis_zdajacego.jpg;" + pzsCzas(h.time));
    // Times are in days, so 60.0 / 86400 puts the second signature one minute after the first.
    line("podpis_odb", "podpis_odbierajacego.jpg;" + pzsCzas(h.time + 60.0 / 86400));
    // The text is gathered as UTF-8 and converted once at the end; converting single lines earlier
    // would make fromStdString misread their Polish letters.
    return velmo::toCp1250(QString::fromStdString(t)).toStdString();
}

// Writes the lowest byte first, as the zip format requires: 0x04034b50 in four bytes becomes 50 4b
// 03 04, the "PK" mark of a local header.
void pzsPut(std::string &b, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(char((v >> (8 * i)) & 0xff));
}

// A package of stored entries.
std::string pzsZip(const std::vector<std::pair<std::string, std::string>> &entries)
{
    // body collects the local headers with their data and dir the matching central records; both
    // are built in one pass and joined at the end.
    std::string body, dir;
    for (const auto &[name, data] : entries) {
        const auto crc = std::uint32_t(
                crc32(0, reinterpret_cast<const Bytef *>(data.data()), uInt(data.size())));
        // Must be taken before this entry's header is appended, since the central record has to
        // point at the start of that header. The first entry gets 0.
        const auto offset = std::uint32_t(body.size());
        // Both headers share the fields from the needed version to the extra-field length, so one
        // loop writes them. The central one has an additional version in front and five more
        // fields behind, among them the offset.
        for (bool central : {false, true}) {
            std::string &b = central ? dir : body;
            pzsPut(b, central ? 0x02014b50 : 0x04034b50, 4);
            if (central)
                pzsPut(b, 20, 2);
            pzsPut(b, 20, 2);
            pzsPut(b, 0, 2);
            // Method 0 means stored, which is why the compressed and the plain size below are the
            // same number.
            pzsPut(b, 0, 2);
            pzsPut(b, 0, 2);
            // A DOS date of 1 January 1980: month 1 * 32 + day 1 = 0x21. Zero would stand for
            // month 0 and day 0.
            pzsPut(b, 0x21, 2);
            pzsPut(b, crc, 4);
            pzsPut(b, std::uint32_t(data.size()), 4);
            pzsPut(b, std::uint32_t(data.size()), 4);
            pzsPut(b, std::uint32_t(name.size()), 2);
            pzsPut(b, 0, 2);
            if (central) {
                pzsPut(b, 0, 2);
                pzsPut(b, 0, 2);
                pzsPut(b, 0, 2);
                pzsPut(b, 0, 4);
                pzsPut(b, offset, 4);
            }
            b += name;
            if (!central)
                b += data;
        }
    }
    std::string out = body + dir;
    // The closing record comes after the directory and gives its size and start. As dir directly
    // follows body, the start is body.size().
    pzsPut(out, 0x06054b50, 4);
    // Four zero bytes cover two 2-byte disk numbers, both 0 for an archive in one piece.
    pzsPut(out, 0, 4);
    pzsPut(out, std::uint32_t(entries.size()), 2);
    pzsPut(out, std::uint32_t(entries.size()), 2);
    pzsPut(out, std::uint32_t(dir.size()), 4);
    pzsPut(out, std::uint32_t(body.size()), 4);
    pzsPut(out, 0, 2);
    return out;
}

std::vector<PzsProtokol> pzsProtokoly()
{
    const char *odbierajacy[] = {"Tomasz Wiśniewski", "Marek Zieliński", "Paweł Wójcik",
                                 "Krzysztof Kamiński", "Łukasz Lewandowski", "Michał Dąbrowski"};
    const char *zdajacy[] = {"Jan Kowalski", "Piotr Nowak", "Andrzej Wróbel"};
    std::vector<PzsProtokol> out;
    const double start = pzsData(2026, 3, 9);
    for (int n = 0; n < 7; ++n) {
        PzsProtokol p;
        PzsHandover &h = p.h;
        // Only n = 0 takes the trailer vehicle; after it the index runs 2, 1, 2, 1, 2, 1.
        const int v = n == 0 ? 0 : 1 + n % 2;
        h.sn = kPzsPojazdy[v].sn;
        // Steps of 0.83 day spread the handovers over the week, and floor cuts them to whole
        // seconds. For n = 1, 0.83 + 14.2 / 24 is about 1.42 days, so 10 March shortly after ten.
        // The last falls on 14 March, before the fixed present moment in pzsOkno().
        h.time = std::floor((start + n * 0.83 + (v == 0 ? 6.5 / 24 : 14.2 / 24)) * 86400) / 86400;
        h.number = 460900 + n;
        h.fileName = "protokolzd_8_" + std::to_string(h.number) + ".zip";
        h.kind = v == 0 ? "1" : "0";
        h.templateId = "1";
        h.handing = zdajacy[v];
        h.receiving = odbierajacy[n % 6];
        h.lon = 21.0122 + n * 0.01;
        h.lat = 52.2297 - n * 0.01;
        h.direction = n % 2;
        h.note = v == 0 ? "Plandeka przetarta przy lewym boku<crlf>Do naprawy w bazie"
                        : "Rysa na tylnym zderzaku";
        h.notes = 1;
        // These names must equal the entry names in the package below, and the count in
        // attachments must agree with them.
        h.attachmentNames = {"zdjecie_1.jpg", "opis_szkody.pdf"};
        h.attachments = 2;
        QImage foto(64, 48, QImage::Format_RGB32);
        foto.fill(QColor(120, 130, 140));
        QByteArray f;
        QBuffer fb(&f);
        fb.open(QIODevice::WriteOnly);
        foto.save(&fb, "JPEG");
        p.zip = pzsZip({{"protokolzdawczy", pzsTekst(h)},
                        {"podpis_zdajacego.jpg", pzsPodpis(n)},
                        {"podpis_odbierajacego.jpg", pzsPodpis(n + 5)},
                        {"zdjecie_1.jpg", f.toStdString()},
                        {"opis_szkody.pdf", "%PDF-1.4"}});
        out.push_back(std::move(p));
    }
    return out;
}

void pzsPliki()
{
    const QString szablony = programPath(QStringLiteral("szablony/Q_RaportPrzekazania/"));
    QDir().mkpath(szablony);
    // QFile::copy does not overwrite an existing target, so later calls leave the files from the
    // first one in place. It does not create folders either, hence mkpath before it.
    for (const char *n : {"protzdawczyauta_1.xml", "protzdawczynaczepy_1.xml"})
        QFile::copy(executableFolder() + QStringLiteral("szablony/Q_RaportPrzekazania/")
                            + QLatin1String(n),
                    szablony + QLatin1String(n));
    const QString loga = programPath(QStringLiteral("gfx/logo/"));
    QDir().mkpath(loga);
    for (const char *n : {"Marven.jpg", "Velmo7.jpg"})
        QFile::copy(executableFolder() + QStringLiteral("gfx/logo/") + QLatin1String(n),
                    loga + QLatin1String(n));
}

TOQarn_RaportPrzekazania *pzsOkno()
{
    pzsPliki();
    // Static because the service lambdas below use it without capturing it and may run after this
    // function has returned. The packages are also built just once for all the shots.
    static const std::vector<PzsProtokol> protokoly = pzsProtokoly();
    // A fixed present moment keeps the pictures independent of the day they are made.
    const double teraz = pzsData(2026, 3, 15, 18, 0);
    TOQarn_RaportPrzekazania::Uslugi u;
    u.teraz = [teraz] { return teraz; };
    u.snPojazdu = [](std::int32_t id) { return id; };
    u.przebieg.lista = [](QByteArrayView, TDateTime, QList<QByteArray> &lista) {
        // The request's arguments are ignored: the answer holds all the handovers, one <DOK>
        // record each with vehicle, compact time and file name.
        for (const PzsProtokol &p : protokoly)
            lista.append(QByteArray::fromStdString("<DOK>" + std::to_string(p.h.sn) + ";"
                                                   + pzsProtokolDaty(p.h.time) + ";"
                                                   + p.h.fileName + "</DOK>"));
        return 200;
    };
    u.przebieg.pobierz = [](const QByteArray &sciezka, QByteArray &dane) {
        for (const PzsProtokol &p : protokoly)
            if (sciezka.endsWith(QByteArray::fromStdString(p.h.fileName)))
                dane = QByteArray::fromStdString(p.zip);
        return 200;
    };
    u.przebieg.pojazd = [](std::int32_t sn, QString &nazwa) {
        for (const PzsPojazd &v : kPzsPojazdy)
            if (v.sn == sn)
                nazwa = QString::fromUtf8(v.nazwa);
        return !nazwa.isEmpty();
    };
    u.przebieg.adresy = [](double dl, double sz) {
        TRekAdresPozycji a;
        a.Kraj = QStringLiteral("Polska");
        // The address is computed from the position, so different places look different without
        // any map data: longitude 21.0122 gives 2101 % 1000, so 00-101, and latitude 52.2297 gives
        // house number 52229 % 200 = 29.
        a.KodPocztowy = QStringLiteral("00-%1").arg(int(dl * 100) % 1000, 3, 10, QLatin1Char('0'));
        a.Miasto = QStringLiteral("Warszawa");
        a.Ulica = sz > 52.2 ? QStringLiteral("Aleje Jerozolimskie") : QStringLiteral("Grójecka");
        a.NumerDomu = QStringLiteral("%1").arg(int(sz * 1000) % 200);
        return a;
    };
    auto *w = new TOQarn_RaportPrzekazania(nullptr, u);
    w->resize(1200, 760);
    // The start date and the vehicles are set before bPobierzClick(), so the download finds the
    // form already filled in.
    w->eOdD->UstawDate(pzsData(2026, 3, 9));
    std::vector<TPojazdRek> pojazdy;
    for (const PzsPojazd &v : kPzsPojazdy)
        pojazdy.push_back({v.sn, QString::fromUtf8(v.nazwa)});
    w->UstawPojazdy(pojazdy);
    w->bPobierzClick();
    return w;
}

// Finds the first row of the given kind, "0" for a vehicle or "1" for a trailer, and falls back to
// row 0.
int pzsWiersz(TOQarn_RaportPrzekazania *w, const char *rodzaj)
{
    for (int i = 0; i < w->Wiersze().size(); ++i)
        if (w->Wiersze()[i].rodzajPojazdu == QLatin1String(rodzaj))
            return i;
    return 0;
}

TOQarn_RaportPrzekazania *pzsSzczegoly(const char *rodzaj)
{
    TOQarn_RaportPrzekazania *w = pzsOkno();
    w->show();
    w->PokazProtokol(pzsWiersz(w, rodzaj));
    w->Strony->setCurrentIndex(1);
    return w;
}

} // namespace

void registerHandoverProtocolsShots()
{
    registerShot(QStringLiteral("TOQarn_RaportPrzekazania"), [] {
        TOQarn_RaportPrzekazania *w = pzsOkno();
        w->show();
        return w;
    });
    registerShot(QStringLiteral("TOQarn_RaportPrzekazania_Samochod"),
                 [] { return pzsSzczegoly("0"); });
    registerShot(QStringLiteral("TOQarn_RaportPrzekazania_Naczepa"),
                 [] { return pzsSzczegoly("1"); });
    registerShot(QStringLiteral("TOQarn_RaportPrzekazaniaOknoUwag"), []() -> QWidget * {
        TOQarn_RaportPrzekazania *w = pzsSzczegoly("1");
        // The first column of typ 6 supplies the texts and attachments for the notes window. If
        // the sheet has none, the report itself becomes the shot.
        for (const TGRekSzczegRap0 &r : w->Arkusz())
            for (const TGRekKolumna &k : r.kolumny)
                if (k.typ == 6) {
                    auto *d = new TOQarn_RaportPrzekazaniaOknoUwag(
                            nullptr, k.wartosc, k.zalaczniki,
                            w->Foldery().cache + QString::fromLatin1(w->Aktualny().rekord.plik),
                            w->Foldery().log);
                    // Reverses the ownership: the shot is d, and as its child w is deleted
                    // together with it. Qt::Window keeps w a separate window instead of embedding
                    // it in d.
                    w->setParent(d, Qt::Window);
                    w->hide();
                    d->show();
                    return d;
                }
        return w;
    });
    registerShot(QStringLiteral("TOQarn_RaportPrzekazaniaOknoZalacznikow"), []() -> QWidget * {
        TOQarn_RaportPrzekazania *w = pzsSzczegoly("0");
        for (const TGRekSzczegRap0 &r : w->Arkusz())
            for (const TGRekKolumna &k : r.kolumny)
                if (k.typ == 7) {
                    auto *d = new TOQarn_RaportPrzekazaniaOknoZalacznikow(
                            nullptr, k.zalaczniki,
                            w->Foldery().cache + QString::fromLatin1(w->Aktualny().rekord.plik),
                            w->Foldery().log);
                    // As with the notes window, w becomes a hidden child of d and is freed with
                    // it.
                    w->setParent(d, Qt::Window);
                    w->hide();
                    d->show();
                    return d;
                }
        return w;
    });
    registerShot(QStringLiteral("TOQarn_RaportPrzekazania_podglad"), []() -> QWidget * {
        TOQarn_RaportPrzekazania *w = pzsSzczegoly("0");
        QPrintPreviewDialog *d = w->UtworzPodglad();
        if (!d)
            return w;
        // The preview must not be a child of w: deleting w from the destroyed signal below would
        // otherwise delete d a second time.
        d->setParent(nullptr);
        d->resize(1100, 780);
        // the window lives as long as its preview
        QObject::connect(d, &QObject::destroyed, [w] { delete w; });
        return d;
    });
}

} // namespace velmo
