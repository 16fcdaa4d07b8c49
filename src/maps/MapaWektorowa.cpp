#include "maps/MapaWektorowa.h"

#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "maps/KafleDysk.h"
#include "maps/MapaGG.h"
#include "platform/HttpConnection.h"
#include "platform/InstallationId.h"
#include "platform/ProgramFolder.h"
#include "server/AdresySerwerow.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <mutex>

namespace velmo::mapy {

namespace {
std::mutex g_zrodloMutex;
std::optional<ZrodloMap> g_zrodlo;
std::mutex g_sesjaMutex;
} // namespace

StanMap &stan()
{
    static StanMap s;
    return s;
}

QByteArray sesjaMC2()
{
    std::lock_guard lock(g_sesjaMutex);
    return stan().SesjaMC2;
}

void ustawSesjeMC2(const QByteArray &sesja)
{
    std::lock_guard lock(g_sesjaMutex);
    stan().SesjaMC2 = sesja;
}

namespace {
ObrazMapyPrzegladarki &obrazPrzegladarki()
{
    static ObrazMapyPrzegladarki f;
    return f;
}
} // namespace

void ustawObrazMapyPrzegladarki(ObrazMapyPrzegladarki f)
{
    obrazPrzegladarki() = std::move(f);
}

const ObrazMapyPrzegladarki &obrazMapyPrzegladarki()
{
    return obrazPrzegladarki();
}

ZrodloMap zrodlo()
{
    {
        std::lock_guard lock(g_zrodloMutex);
        if (g_zrodlo)
            return *g_zrodlo;
    }
    ZrodloMap z;
    if (oglowny) {
        z.adresSerweraMapy = oglowny->ConfigCfg.VuzIvivor_Adres;
        z.przezSerwer = oglowny->ConfigCfg.VuzIvivor_HTTP;
        z.przegladarka = oglowny->ConfigCfg.Mapa_Google;
        z.serwerKafelkowy = oglowny->OpcjeZaaw.MC2();
        const std::int32_t jakosc = oglowny->OpcjeZaaw.Mapa();
        z.jakoscMapy = jakosc >= 1 && jakosc <= 100 ? jakosc : 100;
    }
    if (OAdresySerwerow) {
        z.adresSerwera = QString::fromLatin1(OAdresySerwerow->Aktywny.AdresDanych);
        z.poswiadczenia = OAdresySerwerow->Aktywny.KodDanych;
    }
    z.idInstalacji = velmo::installationId().left(16);
    return z;
}

bool UstawZrodloMapy(int tryb, std::optional<int> satelita)
{
    if (!oglowny)
        return false;
    TRekOpcjeZaaw &o = oglowny->OpcjeZaaw;
    o.setTrybMapyWektorowej(static_cast<std::uint8_t>(tryb));
    if (satelita)
        o.setMGSat(static_cast<std::uint8_t>(*satelita));
    MapaGG::SatelitaMapy = o.MGSat();
    oglowny->ZastosujOpcjeZaaw();
    return oglowny->ZapiszOpcjeZaaw();
}

QString TekstOdleglosci(double km)
{
    // from 10,000 km on the general format would turn to an exponent: whole kilometres instead
    if (km >= 10000.0)
        return QString::number(std::llround(km)) + QStringLiteral("km");
    if (km > 1.0)
        return QString::number(km, 'g', 4) + QStringLiteral("km");
    return QString::number(std::llround(km * 1000)) + QStringLiteral("m");
}

void ustawZrodlo(std::optional<ZrodloMap> z)
{
    std::lock_guard lock(g_zrodloMutex);
    g_zrodlo = std::move(z);
}

SrodekStartowy srodekStartowy()
{
    SrodekStartowy s;
    if (oglowny) {
        s.szer = oglowny->SrodekMapySzer;
        s.dl = oglowny->SrodekMapyDl;
        s.poziom = oglowny->SrodekMapyZoom;
    }
    return s;
}

const QImage &ImGuziczekLampkowy()
{
    static const QImage lampka = [] {
        QImage im(10, 10, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::transparent);
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(120, 30, 0));
        p.setBrush(QColor(255, 120, 0));
        p.drawEllipse(QRectF(0.5, 0.5, 9, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 230, 170));
        p.drawEllipse(QRectF(2.5, 2.5, 3, 3));
        return im;
    }();
    return lampka;
}

} // namespace velmo::mapy

namespace {

constexpr int kStepLat[16] = {0, 0, 5120, 2560, 1280, 640, 320, 160, 80, 40, 20, 10, 5, 3, 2, 1};
constexpr int kStepLon[16] = {0, 0, 9999, 5120, 2560, 1280, 640, 320, 160, 80, 40, 20, 10, 7, 3, 2};

std::int64_t snap(double v, int step)
{
    const std::int64_t t = std::llround(v * 1000);
    std::int64_t q = t / step * step;
    const std::int64_t r = t - q;
    if (r > step / 2)
        q += step;
    return q;
}

// Decimal text padded with "0" on the left to n characters (a "-" in front of the zeros), then
// cut to its first n characters.
QString pad(std::int64_t v, int n)
{
    QString digits = QString::number(v < 0 ? -v : v);
    const int width = v < 0 ? n - 1 : n;
    while (digits.size() < width)
        digits.prepend(u'0');
    const QString t = (v < 0 ? QStringLiteral("-") : QString()) + digits;
    return t.left(n);
}

QByteArray liczba(double v)
{
    return QByteArray::number(v, 'g', 8);
}

// Lines followed by CR LF each.
QByteArray linie(std::initializer_list<QByteArray> l)
{
    QByteArray t;
    for (const QByteArray &x : l)
        t += x + "\r\n";
    return t;
}

QByteArray zapytanieMapByPoint(double szer, double dl, int poziom, int w, int h)
{
    return linie({"<QUERY TYPE=\"MapByPoint\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\"  "
                  "MIME_TYPE=\"image/gif\" "
                  "ANTIALIASING=\"Yes\">",
                  "\t<MID_POINT>", "\t\t<LON>" + liczba(dl) + "</LON>",
                  "\t\t<LAT>" + liczba(szer) + "</LAT>", "\t</MID_POINT>",
                  "\t<ZOOM>" + QByteArray::number(poziom) + "</ZOOM>",
                  "\t<WIDTH>" + QByteArray::number(w) + "</WIDTH>",
                  "\t<HEIGHT>" + QByteArray::number(h) + "</HEIGHT>", "\t<VISIBLE_LAYERS>",
                  "\t\t<ADMINISTRATIVE>Yes</ADMINISTRATIVE>", "\t\t<TOPOGRAPHIC>Yes</TOPOGRAPHIC>",
                  "\t\t<ROAD_NETWORK>Yes</ROAD_NETWORK>", "\t\t<LOCALITIES>Yes</LOCALITIES>",
                  "\t\t<NAMES>Yes</NAMES>", "\t\t<ELEVATION>Yes</ELEVATION>", "\t</VISIBLE_LAYERS>",
                  "</QUERY>"});
}

QByteArray zapytanieBitmapPoint(double szer, double dl, int poziom, int w, int h)
{
    return linie(
            {"<QUERY TYPE=\"BitmapPointToLonLat\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\">",
             "\t<BITMAP_POINT ID=\"1\">", "\t\t<X>0</X>", "\t\t<Y>0</Y>", "\t</BITMAP_POINT>",
             "\t<BITMAP_POINT ID=\"2\">", "\t\t<X>" + QByteArray::number(w - 1) + "</X>",
             "\t\t<Y>" + QByteArray::number(h - 1) + "</Y>", "\t</BITMAP_POINT>",
             "<MID_POINT><LON>" + liczba(dl) + "</LON><LAT>" + liczba(szer) + "</LAT></MID_POINT>",
             "<ZOOM>" + QByteArray::number(poziom) + "</ZOOM>",
             "<WIDTH>" + QByteArray::number(w) + "</WIDTH>",
             "<HEIGHT>" + QByteArray::number(h) + "</HEIGHT>", "</QUERY>"});
}

// The element opened with `open` (its attributes included) up to the closing tag.
QByteArray element(const QByteArray &text, const QByteArray &open, const QByteArray &close)
{
    const qsizetype a = text.indexOf(open);
    if (a < 0)
        return {};
    const qsizetype b = text.indexOf(close, a + open.size());
    return b < 0 ? QByteArray() : text.mid(a + open.size(), b - a - open.size());
}

double wartosc(const QByteArray &text, const QByteArray &tag)
{
    QByteArray v;
    if (!ObslXML::WartoscZnacznika(text, tag, v))
        return 0;
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    return ok ? d : 0;
}

} // namespace

TOMapaWektorowa::TOMapaWektorowa(QObject *parent)
    : QObject(parent)
    , m_http(std::make_unique<velmo::HttpConnection>())
{
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TOMapaWektorowa::Timer1Timer);
    m_timer->start();
    m_folderCache = velmo::programPath(QStringLiteral("cache/"));
    QDir().mkpath(m_folderCache);
}

TOMapaWektorowa::~TOMapaWektorowa() = default;

void TOMapaWektorowa::UstawInterwalStraznika(int ms)
{
    m_timer->setInterval(ms);
}

void TOMapaWektorowa::Timer1Timer()
{
    if (licznikStraznika >= 0 && ++licznikStraznika > 30) {
        licznikStraznika = -2;
        m_http->abort();
    }
}

TOMapaWektorowa::Odpowiedz TOMapaWektorowa::wyslij(const QString &url, const QByteArray &body)
{
    licznikStraznika = 0;
    const velmo::HttpResult r = m_http->post(url, body);
    const bool dropped = licznikStraznika == -2 || r.aborted;
    licznikStraznika = -1;
    Odpowiedz o;
    if (dropped)
        o.status = PrzerwanyPrzezStraznika;
    else if (r.status == 0)
        o.status = Nieosiagalny;
    else {
        o.status = r.status;
        o.body = r.body;
    }
    return o;
}

QByteArray TOMapaWektorowa::tunel(const QByteArray &zapytanie, bool degeokodowanie) const
{
    QByteArray t = "<ROZKAZ>TunelVuzIvivor</ROZKAZ>\r\n<IDSESJI>" + IdSesji + "</IDSESJI>\r\n";
    if (degeokodowanie)
        t += "<TYPMC>MC2</TYPMC>\r\n";
    return t + "<VUZIVIVOR>\r\n" + zapytanie + "</VUZIVIVOR>\r\n";
}

TOMapaWektorowa::Odpowiedz TOMapaWektorowa::zapytaj(const QByteArray &zapytanie, bool wersja2,
                                                    bool degeokodowanie)
{
    const velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
    if (!z.przezSerwer)
        return wyslij(z.adresSerweraMapy
                              + (wersja2 ? QStringLiteral("/xml?version=2.0") : QString()),
                      zapytanie);
    Odpowiedz o = wyslij(z.adresSerwera, tunel(zapytanie, degeokodowanie));
    if (o.status == 201) {
        // one new login and one repeat, never more
        Zaloguj();
        if (!IdSesji.isEmpty())
            o = wyslij(z.adresSerwera, tunel(zapytanie, degeokodowanie));
        else if (znacznikBlokady == 0)
            znacznikBlokady = 35;
    }
    return o;
}

int TOMapaWektorowa::Zaloguj()
{
    if (znacznikBlokady > 0) {
        IdSesji.clear();
        return 251;
    }
    const velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
    QByteArray login, haslo;
    if (!ObslXML::RozbierzLoginHaslo(z.poswiadczenia, login, haslo)) {
        IdSesji.clear();
        return 251;
    }
    IdSesji.clear();
    // built line by line with a CR LF before each; it holds the password, so it is never logged
    QByteArray t;
    ObslXML::DodajLinie(t, "<ROZKAZ>Logowanie</ROZKAZ>");
    ObslXML::DodajLinie(t, QByteArray("\t<LOGIN>" + login + "</LOGIN>"));
    ObslXML::DodajLinie(t, QByteArray("\t<HASLO>" + haslo + "</HASLO>"));
    ObslXML::DodajLinie(t, QByteArray(" <UNIK>" + z.idInstalacji.left(16) + "</UNIK>"));
    const Odpowiedz o = wyslij(z.adresSerwera, t);
    if (o.status == 200 && !o.body.isEmpty()) {
        QByteArray id;
        if (ObslXML::WartoscZnacznika(o.body, "IDSESJI", id))
            IdSesji = id;
    }
    return o.status;
}

void TOMapaWektorowa::UtworzSesjeMC2()
{
    const velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
    if (z.przezSerwer) {
        velmo::mapy::ustawSesjeMC2("1");
        return;
    }
    const Odpowiedz o = wyslij(
            z.adresSerweraMapy + QStringLiteral("/xml?version=2.0"),
            linie({"<QUERY>", "<MC_QUERY_NAME>CreateSessionID</MC_QUERY_NAME>", "</QUERY>"}));
    QByteArray id;
    if (!o.body.isEmpty() && ObslXML::WartoscZnacznika(o.body, "SessionID", id))
        velmo::mapy::ustawSesjeMC2(id.left(64));
}

void TOMapaWektorowa::ZaokraglijSrodek(int poziom, int &poziomWy, double szer, double dl,
                                       double &szerWy, double &dlWy, std::int64_t &szerTys,
                                       std::int64_t &dlTys)
{
    poziomWy = std::clamp(poziom, 2, 15);
    szerTys = snap(szer, kStepLat[poziomWy]);
    dlTys = snap(dl, kStepLon[poziomWy]);
    szerWy = static_cast<double>(szerTys) / 1000.0;
    dlWy = static_cast<double>(dlTys) / 1000.0;
}

QString TOMapaWektorowa::NazwaWidoku(std::int64_t szerTys, std::int64_t dlTys, int poziom,
                                     const Ramka &r)
{
    const QString lv = (poziom < 10 ? QStringLiteral("0") : QString()) + QString::number(poziom);
    auto c = [](double v) {
        return pad(std::llround(v * 10000), 7);
    };
    return u'a' + pad(szerTys, 6) + pad(dlTys, 6) + lv + u'_' + c(r.szerGorna) + c(r.szerDolna)
           + c(r.dlLewa) + c(r.dlPrawa) + lv + QStringLiteral(".gif");
}

bool TOMapaWektorowa::RamkaZNazwy(const QString &nazwa, Ramka &r)
{
    if (nazwa.size() < 44)
        return false;
    bool ok[4];
    const double v[4] = {nazwa.mid(16, 7).toDouble(&ok[0]), nazwa.mid(23, 7).toDouble(&ok[1]),
                         nazwa.mid(30, 7).toDouble(&ok[2]), nazwa.mid(37, 7).toDouble(&ok[3])};
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
        return false;
    r.szerGorna = v[0] / 10000;
    r.szerDolna = v[1] / 10000;
    r.dlLewa = v[2] / 10000;
    r.dlPrawa = v[3] / 10000;
    r.lewy = r.gorny = 0;
    return true;
}

bool TOMapaWektorowa::szukajWCache(std::int64_t szerTys, std::int64_t dlTys, int poziom)
{
    const int w = m_bitmapa->width(), h = m_bitmapa->height();
    const QDir dir(m_folderCache + QStringLiteral("%1x%2/").arg(w).arg(h));
    const QString prefix = NazwaWidoku(szerTys, dlTys, poziom, {}).left(15);
    const QStringList found
            = dir.entryList({prefix + QStringLiteral("*.gif")}, QDir::Files, QDir::Name);
    if (found.isEmpty())
        return false;
    QImage img;
    Ramka r = ramka;
    if (!img.load(dir.filePath(found.first()), "GIF") || !RamkaZNazwy(found.first(), r))
        return false;
    QPainter p(m_bitmapa);
    p.drawImage(0, 0, img);
    p.end();
    ramka = r;
    ramka.lewy = ramka.gorny = 0;
    ramka.prawy = w - 1;
    ramka.dolny = h - 1;
    return true;
}

int TOMapaWektorowa::PobierzMape(double &szer, double &dl, int &poziom)
{
    if (poziom == 0)
        return Poziom0;
    if (zajety)
        return Zajety;
    if (poziom > 15)
        poziom = 15;
    if (!m_bitmapa || m_bitmapa->isNull())
        return ZlyObraz;
    zajety = true;
    const int w = m_bitmapa->width(), h = m_bitmapa->height();
    const velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
    if (z.przegladarka) {
        ramka.lewy = ramka.gorny = 0;
        ramka.prawy = w - 1;
        ramka.dolny = h - 1;
        int wynik = TMapaGGProcedura::BrakPliku;
        double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
        if (m_gg)
            wynik = m_gg->PobierzObrazMapy(*m_bitmapa, poziom + 3, szer, dl, 0, 0, lat1, lon1, lat2,
                                           lon2);
        else if (const auto &przegladarka = velmo::mapy::obrazMapyPrzegladarki())
            // the program's browser map (without it every engine answered 10, "no map.html")
            wynik = przegladarka(*m_bitmapa, poziom + 3, szer, dl, lat1, lon1, lat2, lon2);
        if (wynik == TMapaGGProcedura::Gotowe) {
            ramka.szerGorna = lat1;
            ramka.dlPrawa = lon1;
            ramka.szerDolna = lat2;
            ramka.dlLewa = lon2;
        }
        zajety = false;
        return wynik;
    }
    std::int64_t szerTys = 0, dlTys = 0;
    if (z.przezSerwer) {
        ZaokraglijSrodek(poziom, poziom, szer, dl, szer, dl, szerTys, dlTys);
        if (szukajWCache(szerTys, dlTys, poziom)) {
            zajety = false;
            return Ok;
        }
        if (z.adresSerwera.isEmpty()) {
            Robocze::KomunikatOkna(
                    0, 0, QStringLiteral("Brak adresu serwera XML: mapa nie może zostać pobrana."),
                    QStringLiteral("Warning"));
            zajety = false;
            return BrakAdresuSerwera;
        }
    }
    auto &st = velmo::mapy::stan();
    st.ZapytanieMapyTrwa = true;
    Robocze::KursorCzekaj();
    const int wynik = pobierzMapeSerwera(szer, dl, poziom, z.przezSerwer, szerTys, dlTys);
    st.ZapytanieMapyTrwa = false;
    Robocze::KursorDomyslny();
    zajety = false;
    return wynik;
}

int TOMapaWektorowa::pobierzMapeSerwera(double szer, double dl, int poziom, bool tunelowany,
                                        std::int64_t szerTys, std::int64_t dlTys)
{
    const int w = m_bitmapa->width(), h = m_bitmapa->height();
    const Odpowiedz o = zapytaj(zapytanieMapByPoint(szer, dl, poziom, w, h), false);
    if (o.status == Nieosiagalny || o.status == PrzerwanyPrzezStraznika)
        return o.status;
    if (o.body.isEmpty())
        return PustaOdpowiedz;
    if (o.body.size() <= 99)
        return KrotkaOdpowiedz;
    // the picture: Base64 between the markers; none at all leaves the bitmap as it was
    m_ostatniGif.clear();
    const qsizetype a = o.body.indexOf("![CDATA[");
    const qsizetype b = a < 0 ? -1 : o.body.indexOf("]]></MAP>", a);
    if (a >= 0 && b >= 0) {
        QByteArray text = o.body.mid(a + 8, b - a - 8);
        text.replace("\r", "").replace("\n", "");
        if (text.size() / 4 <= 100) {
            m_bitmapa->fill(Qt::white); // an empty map
        } else {
            const auto decoded
                    = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
            QImage img;
            if (!decoded || !img.loadFromData(*decoded, "GIF"))
                return ZlyObraz;
            QPainter p(m_bitmapa);
            p.drawImage(0, 0, img);
            p.end();
            m_ostatniGif = *decoded;
        }
    }
    const Odpowiedz f = zapytaj(zapytanieBitmapPoint(szer, dl, poziom, w, h), false);
    if (!f.body.isEmpty()) {
        ramka = Ramka{};
        ramka.prawy = w - 1;
        ramka.dolny = h - 1;
        const QByteArray p1 = element(f.body, "<MAP_POINT ID=\"1\">", "</MAP_POINT>");
        const QByteArray p2 = element(f.body, "<MAP_POINT ID=\"2\">", "</MAP_POINT>");
        ramka.dlLewa = wartosc(p1, "LON");
        ramka.szerGorna = wartosc(p1, "LAT");
        ramka.dlPrawa = wartosc(p2, "LON");
        ramka.szerDolna = wartosc(p2, "LAT");
    }
    // only a picture this fetch decoded goes into the cache (never an earlier one under this name)
    if (tunelowany && !m_ostatniGif.isEmpty()) {
        const QString folder = m_folderCache + QStringLiteral("%1x%2/").arg(w).arg(h);
        QDir().mkpath(folder);
        // a cache entry: a failed write only means a fetch next time
        Robocze::ZapiszPlikCaly(folder + NazwaWidoku(szerTys, dlTys, poziom, ramka), m_ostatniGif);
    }
    return Ok;
}
