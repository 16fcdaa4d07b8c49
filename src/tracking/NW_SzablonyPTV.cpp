// The web-map window's truck-route vehicle templates (kept as files in the fleet server's file
// store) and the currency rates its route costs need.
#include "tracking/NW_OknoSledzenia.h"

#include "core/Cp1250.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "server/XMLDataBin.h"
#include "shell/KursyWalut.h"

#include <QDir>

#include <cmath>
#include <limits>

namespace velmo::sledzenie {

namespace {

// The store's folder of the templates, and the name the fetch of several files knows it by.
const QByteArray kTypSzablonow = QByteArrayLiteral("SzablonyPojazdow_Trasy");
// Only the fetch in WczytajSzablonyPTV passes this name; saving and listing pass kTypSzablonow.
const QByteArray kTypPobierania = QByteArrayLiteral("PTV_SzablonyPojazdow");

// The Unix epoch as a day number.
constexpr double kDzien1970 = 25569.0;

// A whole number of a template field: nothing when the text is not one.
std::optional<std::int32_t> liczba(const QString &t)
{
    bool ok = false;
    // toInt accepts only a complete decimal number that fits an int, so " 180 " gives 180 while
    // "1.5", "180 cm" and an empty text give nothing.
    const int v = t.trimmed().toInt(&ok);
    return ok ? std::optional<std::int32_t>(v) : std::nullopt;
}

} // namespace

namespace nw {

// Splits at "&" and then at the first "=" of each piece, so a value may itself contain "=". Empty
// pieces vanish, while order and repeated keys are kept for the caller to settle: "NAME=a=b&&X"
// gives (NAME, "a=b") and (X, "").
std::vector<std::pair<QString, QString>> ParySzablonu(const QString &tresc)
{
    std::vector<std::pair<QString, QString>> r;
    for (const QString &kawalek : tresc.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype i = kawalek.indexOf(u'=');
        if (i < 0)
            r.emplace_back(kawalek, QString());
        else
            r.emplace_back(kawalek.left(i), kawalek.mid(i + 1));
    }
    return r;
}

// Builds the text that ParySzablonu can take apart again, with the store's file name first. A FILE
// line inside the stored content is dropped, so the name the file was fetched under wins:
// "ptv-vt-1.txt" with the lines "NAME=Bus", "" and "FILE=old" becomes
// "FILE=ptv-vt-1.txt&NAME=Bus".
QString TekstWczytanegoSzablonu(const QString &plik, const QStringList &linie)
{
    QString t = QStringLiteral("FILE=") + plik.trimmed();
    for (const QString &l : linie) {
        const qsizetype i = l.indexOf(u'=');
        // The key is compared as a whole: "FILENAME=x" is kept, a bare "FILE" is dropped.
        const QString klucz = i < 0 ? l : l.left(i);
        if (l.isEmpty() || klucz == QLatin1String("FILE"))
            continue;
        t += u'&' + l;
    }
    return t;
}

// Reads "codes@milliseconds since 1970", where the part from "@" on may be missing. For "EUR,
// USD@1700000000000" the codes are EUR and USD; 1700000000 s are 19675.9 days, and 25569 + 19675
// gives day 45244. The day is cut in UTC, with no shift to local time.
TZadanieKursow CzytajZadanieKursow(const QString &tekst)
{
    TZadanieKursow z;
    const qsizetype at = tekst.indexOf(u'@');
    for (const QString &k : tekst.left(at < 0 ? tekst.size() : at).split(u',', Qt::SkipEmptyParts))
        if (!k.trimmed().isEmpty())
            z.Kody << k.trimmed();
    if (at >= 0) {
        bool ok = false;
        const double ms = tekst.mid(at + 1).trimmed().toDouble(&ok);
        // a time the calendar cannot hold asks for the newest rates, as no time does
        if (ok && std::isfinite(ms) && ms >= 0 && ms < 1e15) {
            const double sekundy = std::floor(ms / 1000.0);
            z.Dzien = std::floor(kDzien1970 + sekundy / 86400.0);
        }
    }
    return z;
}

} // namespace nw

// Each service creates its own TOXMLDataBin for a single call and captures nothing, so calls share
// no object here and the functions may outlive the reference u. The callers in this file take a
// result of 0 as success.
void TNW_OknoSledzeniaLogika::TUslugi::MagazynSerwera(TUslugi &u)
{
    u.zapiszPlikSerwera = [](const QByteArray &typ, const QByteArray &nazwa, QByteArrayView dane,
                             QByteArray &zapisana) {
        TOXMLDataBin bin;
        return bin.SynchroWyslijPlik(typ, nazwa, 0, dane, zapisana);
    };
    u.listaPlikowSerwera = [](const QByteArray &typ, const QByteArray &maska, QList<QByteArray> &lista) {
        TOXMLDataBin bin;
        return bin.SynchroListaPlikow(typ, maska, lista);
    };
    u.pobierzPlikiSerwera = [](const QByteArray &typ, const QList<QByteArray> &nazwy, QByteArray &paczka) {
        TOXMLDataBin bin;
        return bin.SynchroPobierzPliki(typ, nazwy, paczka);
    };
}

void TNW_OknoSledzeniaLogika::TUslugi::CzytnikKursow(TUslugi &u)
{
    u.kursyWalut = [](std::optional<TDateTime> dzien,
                      QString &status) -> std::optional<std::map<QString, double>> {
        TOKursyWalut k;
        // The two readers report success differently: the one for a given day is used as a truth
        // value, the one for the newest rates must return exactly 1.
        const bool ok = dzien ? k.PobierzKursyNaDzien(*dzien) : k.PobierzAktualneKursy() == 1;
        status = k.Status();
        if (!ok) {
            // A failure always leaves with a non-empty choice of text when the reader gave none,
            // because the status is what the user is shown.
            if (status.isEmpty())
                status = TOKursyWalut::kStatusBlad;
            return std::nullopt;
        }
        std::map<QString, double> r;
        // A code without a rate is left out of the map, so it can't be mistaken for a rate of
        // zero. The values are copied because k and what it points to end with this call.
        for (const QString &kod : k.Kody())
            if (const TCurrencyRate *c = k.Kurs(kod))
                r[kod] = c->kurs;
        return r;
    };
}

// Sets the same eight fields as UstawSzablonPTV, so nothing of a previously chosen template stays
// behind.
void TNW_OknoSledzeniaLogika::DomyslnySzablonPTV()
{
    FPtvTemplateName.clear();
    FPtvTemplateFile.clear();
    FPtvProfile = QStringLiteral("car");
    FPtvNav.clear();
    FPtvTotalWeight = 2000;
    FPtvWidth = 180;
    FPtvLength = 450;
    FPtvHeight = 150;
}

// Takes over a template sent as "KEY=value&KEY=value". A missing text key clears its field, but
// each of the four numeric keys has to be present and hold a whole number, since an empty text is
// not one.
void TNW_OknoSledzeniaLogika::UstawSzablonPTV(const QString &tresc)
{
    // emplace keeps the first of repeated keys, which suits TekstWczytanegoSzablonu putting the
    // valid FILE in front.
    std::map<QString, QString> pary;
    for (auto &[k, v] : nw::ParySzablonu(tresc))
        pary.emplace(k, v);
    const auto tekst = [&pary](const char *k) {
        const auto it = pary.find(QString::fromLatin1(k));
        return it == pary.end() ? QString() : it->second;
    };
    FPtvTemplateName = tekst("NAME");
    FPtvTemplateFile = tekst("FILE");
    FPtvProfile = tekst("PROFILE");
    FPtvNav = tekst("NAV");
    const std::pair<const char *, std::int32_t *> liczby[] = {
            {"TOTAL_WEIGHT", &FPtvTotalWeight}, {"WIDTH", &FPtvWidth},
            {"LENGTH", &FPtvLength},            {"HEIGHT", &FPtvHeight}};
    for (const auto &[klucz, pole] : liczby) {
        const auto v = liczba(tekst(klucz));
        if (!v) {
            blad(QStringLiteral("a77"), QStringLiteral("'%1' nie jest liczbą (%2)")
                                                .arg(tekst(klucz), QString::fromLatin1(klucz)));
            return;
        }
        *pole = *v;
    }
}

// Turns the pairs into lines, passes them through a temporary CP1250 file, sends the bytes read
// back to the store and then tells the page which file the template now has. Any failure logs a74,
// shows a message and ends before the page is told.
void TNW_OknoSledzeniaLogika::ZapiszSzablonPTV(const QString &tresc)
{
    const auto pary = nw::ParySzablonu(tresc);
    QString nazwa = QStringLiteral("ptv-vt-*.txt"), nazwaSzablonu;
    QStringList linie;
    for (const auto &[k, v] : pary) {
        if (k == QLatin1String("FILE"))
            nazwa = v;
        else if (k == QLatin1String("NAME"))
            nazwaSzablonu = v;
        // Every pair is written, FILE included; loading ignores that line later. A piece that came
        // without "=" gains one, so "X" is stored as "X=".
        linie << k + u'=' + v;
    }
    const auto niepowodzenie = [this](const QString &tekst) {
        blad(QStringLiteral("a74"), tekst);
        velmo::ui().showMessage(QStringLiteral("Błąd zapisu szablonu"), QString());
    };
    // the content goes through the program's temporary file, as every file sent to the store
    const QString plik = programPath(QStringLiteral("temp/ptv_template.txt"));
    QByteArray dane;
    // The folder has to exist before the file can be written; mkpath also succeeds when it is
    // already there.
    if (!QDir().mkpath(programPath(QStringLiteral("temp"))) || !velmo::zapiszLinieCp1250(plik, linie)) {
        niepowodzenie(QStringLiteral("nie zapisano ") + plik);
        return;
    }
    {
        QFile f(plik);
        if (!f.open(QIODevice::ReadOnly)) {
            niepowodzenie(QStringLiteral("nie odczytano ") + plik);
            return;
        }
        dane = f.readAll();
    }
    QByteArray zapisana;
    const int wynik = m_uslugi.zapiszPlikSerwera
                              ? m_uslugi.zapiszPlikSerwera(kTypSzablonow, toCp1250(nazwa), dane, zapisana)
                              : -1;
    // A result of 0 is not enough: without the name reported by the store the page could not be
    // told which file to refer to.
    if (wynik != 0 || zapisana.isEmpty()) {
        niepowodzenie(QStringLiteral("magazyn plików: ") + QString::number(wynik));
        return;
    }
    // The page gets the name the store reported, not the one sent, as in "Bus=ptv-vt-7.txt".
    ExecScriptFmt(u"setOptionValue(\"ptv-vt-file\", \"%s\")",
                  {QString(nazwaSzablonu + u'=' + fromCp1250(zapisana))});
}

// Lists the store's templates, fetches them in one pack and hands them to the page one by one.
// Errors are logged as a76 and never end the method early, because the closing "ptv-vt-init" must
// be sent after the last template on every path.
void TNW_OknoSledzeniaLogika::WczytajSzablonyPTV()
{
    QList<QByteArray> lista;
    const int wynik = m_uslugi.listaPlikowSerwera
                              ? m_uslugi.listaPlikowSerwera(kTypSzablonow, QByteArrayLiteral("*.*"), lista)
                              : -1;
    QList<QByteArray> nazwy;
    if (wynik == 0)
        for (const QByteArray &l : lista) {
            // The file name is what follows the first ";", or the whole entry when there is none:
            // "x;a.txt" gives "a.txt", and "x;" is skipped.
            const qsizetype i = l.indexOf(';');
            const QByteArray n = i < 0 ? l : l.mid(i + 1);
            if (!n.isEmpty())
                nazwy << n;
        }
    else
        blad(QStringLiteral("a76"), QStringLiteral("lista szablonów: ") + QString::number(wynik));
    // An empty store is no error: there is simply nothing to fetch.
    if (!nazwy.isEmpty()) {
        QByteArray paczka;
        std::vector<TPlikPaczki> pliki;
        QString bladPaczki;
        const int w = m_uslugi.pobierzPlikiSerwera
                              ? m_uslugi.pobierzPlikiSerwera(kTypPobierania, nazwy, paczka)
                              : -1;
        // the pack is read whole through the checked reader: a damaged one loads nothing
        if (w != 0)
            blad(QStringLiteral("a76"), QStringLiteral("szablony: ") + QString::number(w));
        else if (!TOXMLDataBin::CzytajPaczkePlikow(paczka, pliki, &bladPaczki))
            blad(QStringLiteral("a76"), QStringLiteral("szablony: ") + bladPaczki);
        else
            for (const TPlikPaczki &p : pliki) {
                QStringList linie;
                for (const QByteArray &l : velmo::splitLines(p.dane))
                    linie << fromCp1250(l);
                ExecScriptFmt(u"setOptionValue(\"ptv-vt-load\",\"%s\")",
                              {nw::TekstWczytanegoSzablonu(fromCp1250(p.nazwa), linie)});
            }
    }
    // the page waits for this whatever came before it
    ExecScript(QStringLiteral("setOptionValue(\"ptv-vt-init\",\"\")"));
}

// Answers the page's request with "CODE=rate" pairs in the order the codes were asked for. When
// the rates can't be had, the user sees the reason and the page gets no answer.
void TNW_OknoSledzeniaLogika::KursyWalutPTV(const QString &zadanie)
{
    const nw::TZadanieKursow z = nw::CzytajZadanieKursow(zadanie);
    QString status;
    const auto kursy = m_uslugi.kursyWalut ? m_uslugi.kursyWalut(z.Dzien, status) : std::nullopt;
    if (!kursy) {
        if (status.isEmpty())
            status = TOKursyWalut::kStatusBlad;
        blad(QStringLiteral("a75"), status);
        velmo::ui().showMessage(status, QString());
        return;
    }
    QStringList pary;
    // Codes without a rate are omitted. The number has four decimals and a point whatever the
    // locale, so 4.31256 goes out as "EUR=4.3126".
    for (const QString &kod : z.Kody) {
        const auto it = kursy->find(kod);
        if (it != kursy->end())
            pary << kod + u'=' + QString::number(it->second, 'f', 4);
    }
    ExecScriptFmt(u"setOptionValue(\"ptv-rates-load\",\"%s\")", {QString(pary.join(u'&'))});
}

} // namespace velmo::sledzenie
