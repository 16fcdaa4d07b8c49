/*
 * Lists handover protocols of vehicles and turns a chosen one into a sheet. WykonajPrzebieg asks
 * the server for documents, takes each matching package from the cache or downloads it, and makes
 * a row from the text entry in its zip. ZbudujArkusz later combines the text kept in that row with
 * an XML template into rows of cells, while other functions here pull attachments out of a
 * package. Names and values travel as CP1250 bytes and are decoded for display.
 * TPobieraniePakietuZO does the download, with a tick counter as its time limit.
 */
#include "fleet/ProtokolyZOLogika.h"

#include "agriculture/ExcLog.h"
#include "agriculture/Funkcje.h"
#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "maps/CacheGeo.h"
#include "platform/HttpConnection.h"
#include "platform/UiServices.h"
#include "platform/ZapisPliku.h"
#include "platform/ZipReader.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace ProtokolyZO {

namespace {

const QString kPzoLog = QStringLiteral("Excn.log");

bool pzoPrzerwa(char c)
{
    return c == ' ' || c == '\t';
}

// Unreadable text gives 0; a caller that must tell it from a real 0 passes `ok`.
int pzoLiczba(QByteArrayView t, bool *ok = nullptr)
{
    bool dobra = false;
    const int v = t.toByteArray().trimmed().toInt(&dobra);
    if (ok)
        *ok = dobra;
    return dobra ? v : 0;
}

} // namespace

Foldery Foldery::wProgramie(const QString &folderProgramu)
{
    QString p = folderProgramu;
    // Every folder built here ends with "/", which PlikSzablonu relies on when it appends a file
    // name directly. An empty program folder stays empty and gives relative paths.
    if (!p.isEmpty() && !p.endsWith(u'/'))
        p += u'/';
    Foldery f;
    const QString raport = p + QStringLiteral("raporty/Q_RaportPrzekazania/");
    f.cfg = raport + QStringLiteral("cfg/");
    f.log = raport + QStringLiteral("log/");
    f.cache = raport + QStringLiteral("cache/");
    f.szablony = p + QStringLiteral("szablony/Q_RaportPrzekazania/");
    return f;
}

// Goes on after a failure and returns the folders that could not be made, so an empty list means
// success; mkpath also succeeds for a folder that exists.
QStringList Foldery::utworz() const
{
    QStringList bledne;
    for (const QString &k : {cfg, szablony, cache, log})
        if (!QDir().mkpath(k))
            bledne.append(k);
    return bledne;
}

// Splits on the separator and also on a blank or tab, unless quoted: a;"b c";d gives three fields,
// while a;b c;d gives four. Neighbouring separators give an empty field, empty text gives one
// empty field, and an unclosed quote runs to the end.
QList<QByteArray> PodzielPola(QByteArrayView tekst, char separator)
{
    QList<QByteArray> pola;
    QByteArray biezace;
    bool cudzyslow = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (cudzyslow) {
            if (c == '"') {
                // a doubled quote inside quotes stands for one quote
                if (i + 1 < tekst.size() && tekst[i + 1] == '"') {
                    biezace += '"';
                    ++i;
                } else
                    cudzyslow = false;
            } else
                biezace += c;
        } else if (c == '"')
            cudzyslow = true;
        else if (c == separator || pzoPrzerwa(c)) {
            pola.append(biezace);
            biezace.clear();
        } else
            biezace += c;
    }
    pola.append(biezace);
    return pola;
}

// Reads number, time and file name from one value; `out` is written only on success. A file
// "abc_5_x.zip" gives rodzaj 5 and dokument "abc.zip", while a name without exactly two
// underscores is refused.
bool RozbierzDokument(QByteArrayView wartosc, TDokument &out)
{
    // Trimmed first, because a leading blank would count as a separator and shift the fields by
    // one.
    const QList<QByteArray> pola = PodzielPola(wartosc.toByteArray().trimmed(), ';');
    if (pola.size() < 3)
        return false;
    const QByteArray &plik = pola[2];
    const QList<QByteArray> czesci = plik.split('_');
    if (czesci.size() != 3)
        return false;
    TDokument d;
    d.sn = pzoLiczba(pola[0]);
    d.czas = Robocze::TekstXMLNaDataCzas(pola[1]);
    if (d.czas < 0)
        d.czas = 0;
    d.plik = plik;
    d.rodzaj = pzoLiczba(czesci[1]);
    const qsizetype kropka = plik.lastIndexOf('.');
    const QByteArray rozszerzenie = kropka >= 0 ? plik.mid(kropka) : QByteArray();
    d.dokument = velmo::fromCp1250(czesci[0] + rozszerzenie);
    out = d;
    return true;
}

// Accepts only a plain file name, since callers join it to a folder: a slash, a backslash or ".."
// could lead out of that folder, and a colon has a meaning of its own in Windows paths.
bool NazwaBezpieczna(QByteArrayView nazwa)
{
    if (nazwa.isEmpty() || nazwa == "." || nazwa.contains(".."))
        return false;
    for (const char c : nazwa) {
        // Where char is signed, CP1250 letters above 127 are negative and would fail the test for
        // control bytes without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

// Drops up to nine leading bytes that are not printable ASCII: with four of them the text starts
// at index 4. An entry shorter than ten bytes, or without a printable byte among the first ten,
// gives an empty result, which WykonajPrzebieg logs.
QByteArray TekstProtokolu(const QByteArray &wpis)
{
    if (wpis.size() < 10)
        return {};
    for (int i = 0; i < 10; ++i) {
        const auto u = static_cast<unsigned char>(wpis[i]);
        if (u >= 32 && u <= 126)
            return wpis.mid(i);
    }
    return {};
}

// Reads "key=value" lines ended by LF or CRLF. The split is at the first "=", so a value may
// contain more of them; lines without a key are skipped, and keys are compared byte for byte,
// without trimming.
TKlucze::TKlucze(const QByteArray &tekst)
{
    qsizetype start = 0;
    while (start <= tekst.size()) {
        qsizetype koniec = tekst.indexOf('\n', start);
        if (koniec < 0)
            koniec = tekst.size();
        QByteArrayView linia(tekst.constData() + start, koniec - start);
        if (linia.endsWith('\r'))
            linia.chop(1);
        const qsizetype rowna = linia.indexOf('=');
        if (rowna > 0) {
            const QByteArray klucz = linia.first(rowna).toByteArray();
            // The first line with a given key wins; later ones are ignored.
            if (!m_wartosci.contains(klucz))
                m_wartosci.insert(klucz, linia.sliced(rowna + 1).toByteArray());
        }
        start = koniec + 1;
    }
}

// A missing key and an empty value look the same here; zawiera tells them apart.
QByteArray TKlucze::bajty(QByteArrayView klucz) const
{
    return m_wartosci.value(klucz.toByteArray());
}

QString TKlucze::tekst(QByteArrayView klucz) const
{
    return velmo::fromCp1250(bajty(klucz));
}

bool TKlucze::zawiera(QByteArrayView klucz) const
{
    return m_wartosci.contains(klucz.toByteArray());
}

QString TekstMiejsca(const QString &miejsce, const AdresyFn &adresy)
{
    // Exactly two numbers around "/" are expected. Blanks split as well, so "1 / 2" yields four
    // fields and ends as kBrakDanych.
    const QList<QByteArray> czesci = PodzielPola(velmo::toCp1250(miejsce.trimmed()), '/');
    if (czesci.size() != 2 || !adresy)
        return kBrakDanych;
    const double dl = Qarn_Funkcje::TekstNaLiczbe(QString::fromLatin1(czesci[0]));
    const double sz = Qarn_Funkcje::TekstNaLiczbe(QString::fromLatin1(czesci[1]));
    const TRekAdresPozycji a = adresy(dl, sz);
    // An empty Kraj is taken as no address found, and the other fields are not looked at.
    if (a.Kraj.isEmpty())
        return kBrakDanych;
    return a.Kraj + u',' + a.KodPocztowy + u' ' + a.Miasto + u',' + a.Ulica + u' ' + a.NumerDomu;
}

// Accepts year-month-day, optionally with hours and minutes, then seconds, then a fraction.
// Anything else, or a date that cannot exist, gives 0.
TDateTime CzasPrzekazania(const QString &tekst)
{
    static const QRegularExpression re(QStringLiteral(
            R"(^\s*(\d{1,4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3}))?)?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(tekst);
    if (!m.hasMatch())
        return 0;
    velmo::DateTimeParts p;
    p.year = m.captured(1).toInt();
    p.month = m.captured(2).toInt();
    p.day = m.captured(3).toInt();
    p.hour = m.captured(4).toInt();
    p.minute = m.captured(5).toInt();
    p.second = m.captured(6).toInt();
    // The digits are a decimal fraction, so they are filled up on the right: ".5" becomes 500 ms,
    // not 5.
    p.msec = m.captured(7).isEmpty() ? 0 : m.captured(7).leftJustified(3, u'0').toInt();
    TDateTime out = 0;
    return velmo::tryEncodeDateTime(p, out) ? out : 0;
}

// Missing keys do not stop the row: texts stay empty and counts are 0. The whole protocol text is
// kept in the row, because ZbudujArkusz reads its keys again.
TGRekEkran ZrobWiersz(const QByteArray &tekst, std::int32_t sn, const QString &nazwaPojazdu,
                      const TDokument &dok, const AdresyFn &adresy)
{
    const TKlucze k(tekst);
    TGRekEkran w;
    w.sn = sn;
    w.idSzablonu = k.tekst("id");
    w.rodzajPojazdu = k.tekst("rodzaj");
    w.plik = dok.plik;
    w.dokument = dok.dokument;
    w.nazwaPojazdu = nazwaPojazdu.left(40);
    w.miejsce = TekstMiejsca(k.tekst("miejsce:1"), adresy);
    w.zdajacy = k.tekst("zdajacy:1");
    w.przyjmujacy = k.tekst("przyjmujacy:1");
    w.tekstProtokolu = tekst;
    w.dataPrzekazania = CzasPrzekazania(k.tekst("dataprot:1"));
    w.iloscUwag = pzoLiczba(k.bajty("!@#$%_uwagilicz"));
    bool ok = false;
    const int kierunek = pzoLiczba(k.bajty("typprot"), &ok);
    // 0 and 1 are both real directions for ZbudujArkusz, so an unreadable one has to be marked
    // with -1.
    w.kierunek = ok ? kierunek : -1;
    w.iloscZalacznikow = pzoLiczba(k.bajty("!@#$%_plikilicz"));
    return w;
}

bool WyznaczOkres(TDateTime odDaty, TDateTime odCzasu, TDateTime doDaty, TDateTime doCzasu,
                  TDateTime teraz, TOkres &okres)
{
    // The day comes from one value and the time of day from the other: a time of 10.25 adds 0.25,
    // whatever day it carries itself.
    okres.od = double(velmo::dayNumber(odDaty)) + (odCzasu - std::floor(odCzasu));
    okres.do_ = double(velmo::dayNumber(doDaty)) + (doCzasu - std::floor(doCzasu));
    okres.koniecPrzyciety = false;
    // An end in the future is cut to now, and koniecPrzyciety lets the caller know.
    if (teraz < okres.do_) {
        okres.do_ = teraz;
        okres.koniecPrzyciety = true;
    }
    // Only whole days are compared, after the cut; a start on a later day than now therefore gives
    // false.
    return velmo::dayNumber(okres.do_) >= velmo::dayNumber(okres.od);
}

TOkres OkresDomyslny(TDateTime teraz)
{
    TOkres o;
    const std::int64_t dzien = velmo::dayNumber(teraz);
    // Monday of this week (day 2 of 1899-12-30's count is a Monday)
    const int odPoniedzialku = int(((dzien - 2) % 7 + 7) % 7);
    // The second modulo keeps the result within 0..6 for day numbers below 2 as well. Day 45000
    // gives 44998 % 7 = 2, so the period starts on day 44998.
    o.od = double(dzien - odPoniedzialku);
    // The period ends with the last second of today, 86399 seconds after midnight.
    o.do_ = double(dzien) + (86399.0 / velmo::kSecondsPerDay);
    return o;
}

// --- cache -------------------------------------------------------------------------------------

QString TCachePakietow::sciezka(QByteArrayView plik) const
{
    // A refused name gives an empty path, which wczytaj and zapisz treat as failure. The name is
    // appended directly, so m_folder must end with a separator.
    if (!NazwaBezpieczna(plik))
        return {};
    return m_folder + velmo::fromCp1250(plik.toByteArray());
}

bool TCachePakietow::wczytaj(QByteArrayView plik, QByteArray &dane) const
{
    const QString s = sciezka(plik);
    if (s.isEmpty())
        return false;
    QFileInfo fi(s);
    // An empty file counts as not cached, so the run downloads the package again.
    if (!fi.isFile() || fi.size() <= 0)
        return false;
    QFile f(s);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    dane = f.readAll();
    return !dane.isEmpty();
}

bool TCachePakietow::zapisz(QByteArrayView plik, const QByteArray &dane) const
{
    const QString s = sciezka(plik);
    if (s.isEmpty())
        return false;
    // QSaveFile replaces the target only on commit, so the early returns below leave an earlier
    // copy of the package as it was.
    QSaveFile f(s);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(dane) != dane.size())
        return false;
    return velmo::zatwierdzPlik(f);
}

// Removes plain files directly in the folder and leaves subfolders, hidden files and links alone.
// One failed removal does not stop the rest but makes the result false.
bool TCachePakietow::wyczysc() const
{
    bool wszystkie = true;
    const QDir d(m_folder);
    for (const QFileInfo &fi : d.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (fi.isHidden() || fi.isSymLink())
            continue;
        if (!QFile::remove(fi.absoluteFilePath()))
            wszystkie = false;
    }
    return wszystkie;
}

// --- sheet -------------------------------------------------------------------------------------

std::uint8_t TypKomorki(const QString &typ)
{
    // The numbers drive UstawKomorke, where 1, 5, 6 and 7 get a treatment of their own; an unknown
    // type becomes 8 and is shown as aligned text.
    if (typ == u"tekst")
        return 0;
    if (typ == u"gps")
        return 1;
    if (typ == u"data")
        return 2;
    if (typ == u"flo")
        return 3;
    if (typ == u"liczba")
        return 4;
    if (typ == u"bol")
        return 5;
    if (typ == u"note" || typ == u"notesave")
        return 6;
    if (typ == u"pliki")
        return 7;
    return 8;
}

QString PlikSzablonu(const QString &folderSzablonow, const QString &rodzaj, const QString &id)
{
    QString nazwa;
    if (rodzaj == u"0")
        nazwa = QStringLiteral("protzdawczyauta_");
    else if (rodzaj == u"1")
        nazwa = QStringLiteral("protzdawczynaczepy_");
    else
        return {};
    // the id comes from the package: it names a file only when it is a plain name
    if (!NazwaBezpieczna(velmo::toCp1250(id)) && !id.isEmpty())
        return {};
    // An empty id is let through and gives a name such as "protzdawczyauta_.xml"; whether that
    // file exists is for ZbudujArkusz to find out.
    return folderSzablonow + nazwa + id + QStringLiteral(".xml");
}

// Fills one cell. The text is the label if there is one, then the place for type 1, otherwise the
// protocol's value under `id`. Attachments are looked up only in that last case.
void UstawKomorke(TGRekSzczegRap0 &wiersz, int kolumna, const QString &kolor,
                  const QString &etykieta, const QString &typ, const QString &wyrownanie,
                  const QByteArray &id, const TKlucze &klucze, const QString &miejsce)
{
    if (kolumna < 0 || kolumna > 9)
        return;
    TGRekKolumna k;
    k.typ = TypKomorki(typ);
    if (!etykieta.isEmpty())
        k.wartosc = etykieta;
    else if (k.typ == 1)
        k.wartosc = miejsce;
    else {
        // A value takes one line in the protocol text, so its line breaks are written as "<crlf>"
        // and restored here.
        k.wartosc = klucze.tekst(id).replace(QStringLiteral("<crlf>"), QStringLiteral("\r\n"));
        // Attachments of a field sit under its key with "_zal" added: "x" has them in "x_zal".
        k.zalaczniki = klucze.bajty(QByteArray(id + "_zal"));
    }
    if (kolor == u"1")
        k.styl = QStringLiteral("cxObszarGlownaBelka");
    else if (kolor == u"2")
        k.styl = QStringLiteral("cxWartoscContent");
    else
        k.styl = QStringLiteral("cxWybPojazdowPasekSzukania");
    if (k.typ == 6) {
        // Attachments win over a note. With neither, the cell falls back to type 0, so no button
        // appears for empty content.
        if (!k.zalaczniki.isEmpty())
            k.edycja = QStringLiteral("PlikiButton");
        else if (!k.wartosc.isEmpty())
            k.edycja = QStringLiteral("NoteButton");
        else {
            k.typ = 0;
            k.edycja = QStringLiteral("LeftText");
        }
    } else if (k.typ == 7) {
        if (!k.wartosc.isEmpty()) {
            k.edycja = QStringLiteral("PlikiButton");
            // For this type the value itself is the list of names, so it goes back to CP1250 bytes
            // to match the entry names in the package.
            k.zalaczniki = velmo::toCp1250(k.wartosc);
        } else {
            k.typ = 0;
            k.edycja = QStringLiteral("LeftText");
        }
    } else if (k.typ == 5)
        k.edycja = QStringLiteral("CheckOKImage");
    else if (wyrownanie == u"left")
        k.edycja = QStringLiteral("LeftText");
    else if (wyrownanie == u"right")
        k.edycja = QStringLiteral("RightText");
    else
        k.edycja = QStringLiteral("CenterText");
    // The cell is replaced whole, so a later element for the same column wins.
    wiersz.kolumny[std::size_t(kolumna)] = k;
}

// Checks the vehicle type, the template file and its root in turn and returns at the first failure
// with the sheet still empty. After that it walks the template once and fills cells from the
// protocol's keys.
TArkusz ZbudujArkusz(const QString &folderSzablonow, const TGRekEkran &protokol)
{
    TArkusz a;
    if (protokol.rodzajPojazdu != u"0" && protokol.rodzajPojazdu != u"1") {
        a.wynik = TArkusz::Wynik::NieznanyTyp;
        a.komunikat = QStringLiteral("Nieznany typ szablonu: (") + protokol.rodzajPojazdu + u')';
        return a;
    }
    const QString plik = PlikSzablonu(folderSzablonow, protokol.rodzajPojazdu, protokol.idSzablonu);
    // A template id that PlikSzablonu refuses is reported in the same way as a missing file.
    if (plik.isEmpty() || !QFileInfo(plik).isFile()) {
        a.wynik = TArkusz::Wynik::BrakSzablonu;
        a.komunikat = QStringLiteral("Brak szablonu o ID: (") + protokol.idSzablonu + u')';
        return a;
    }
    QFile f(plik);
    // The size is checked before readAll, so an oversized template is not loaded into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kLimitTekstu) {
        a.komunikat = QStringLiteral("Nie można odczytać szablonu: ") + plik;
        return a;
    }
    QDomDocument doc;
    QString blad;
    int linia = 0;
    if (!doc.setContent(f.readAll(), &blad, &linia)) {
        // an unreadable template has no root "PROTOKOLT" either: an empty sheet
        a.wynik = TArkusz::Wynik::ZlyKorzen;
        a.komunikat = QStringLiteral("Szablon %1, wiersz %2: %3").arg(plik).arg(linia).arg(blad);
        return a;
    }
    const QDomElement korzen = doc.documentElement();
    if (korzen.tagName() != u"PROTOKOLT") {
        a.wynik = TArkusz::Wynik::ZlyKorzen;
        return a;
    }
    const TKlucze klucze(protokol.tekstProtokolu);
    TGRekSzczegRap0 biezacy;
    int licznik = 0;
    // every node below the root once, in document order, without recursion
    QDomNode n = korzen.firstChild();
    while (!n.isNull()) {
        if (n.isElement()) {
            const QDomElement e = n.toElement();
            const QString nazwa = e.tagName();
            if (nazwa == u"PODPIS") {
                // The signature is kept as raw bytes; RozbierzPodpis splits such a value into
                // picture and label.
                const QByteArray wartosc = klucze.bajty(velmo::toCp1250(e.attribute("id")));
                const QString typ = e.attribute(QStringLiteral("typ"));
                if (typ == u"zdajacy")
                    a.podpisZdajacego = wartosc;
                else if (typ == u"odbierajacy")
                    a.podpisOdbierajacego = wartosc;
            } else if (nazwa == u"LABL" || nazwa == u"BTN") {
                // An element with "nrow" opens a new row. The first one only raises licznik to 1,
                // the second makes it 2, so the finished row is stored and the count goes back to
                // 1. Cells met before the first "nrow" join the first row.
                if (!e.attribute(QStringLiteral("nrow")).isEmpty()) {
                    ++licznik;
                    if (licznik > 1) {
                        a.wiersze.append(biezacy);
                        biezacy = TGRekSzczegRap0{};
                        licznik = 1;
                    }
                }
                bool ok = false;
                const int kol = e.attribute(QStringLiteral("col")).trimmed().toInt(&ok);
                // Without a readable column the element places no cell, though its "nrow" has
                // already taken effect.
                if (ok) {
                    const QString kolor = e.attribute(QStringLiteral("color"));
                    const QString wyr = e.attribute(QStringLiteral("align"));
                    const QString typ = e.attribute(QStringLiteral("typ"));
                    const QString znacznik = e.attribute(QStringLiteral("cmarker_1"));
                    QString etykieta = e.attribute(QStringLiteral("txt"));
                    const int span = e.attribute(QStringLiteral("span")).trimmed().toInt();
                    const QByteArray id = velmo::toCp1250(e.attribute(QStringLiteral("id")));
                    // With a known direction the marker replaces the template's own text:
                    // direction 0, marker "0" and vehicle type "1" give "Zdanie naczepy", while
                    // any other marker gives just "Zdanie".
                    if (!znacznik.isEmpty() && (protokol.kierunek == 0 || protokol.kierunek == 1)) {
                        etykieta = protokol.kierunek == 0 ? QStringLiteral("Zdanie")
                                                          : QStringLiteral("Przyjęcie");
                        if (znacznik == u"0")
                            etykieta += protokol.rodzajPojazdu == u"0" ? QStringLiteral(" samochodu")
                                                                       : QStringLiteral(" naczepy");
                    }
                    UstawKomorke(biezacy, kol, kolor, etykieta, typ, wyr, id, klucze,
                                 protokol.miejsce);
                    // Column 2 with span 3 also fills columns 3, 4 and 5. These get no label, so
                    // they show the value under `id`. A span reaching past column 9 is ignored
                    // altogether, not shortened.
                    if (span >= 1 && kol + span <= 9)
                        for (int c = kol + 1; c <= kol + span; ++c)
                            UstawKomorke(biezacy, c, kolor, QString(), typ, wyr, id, klucze,
                                         protokol.miejsce);
                }
            }
        }
        // Children come before siblings, which keeps the document order that the row breaks depend
        // on.
        if (!n.firstChild().isNull()) {
            n = n.firstChild();
            continue;
        }
        // Climbs until a node has a next sibling or lies directly under the root. The last such
        // node has no sibling, so `n` becomes null and the walk ends.
        while (!n.isNull() && n.nextSibling().isNull() && n.parentNode() != korzen)
            n = n.parentNode();
        n = n.isNull() ? n : n.nextSibling();
    }
    // A row is otherwise stored only when the next one opens, so the last has to be added here. A
    // template without cells therefore yields one empty row.
    a.wiersze.append(biezacy);
    a.wynik = TArkusz::Wynik::OK;
    return a;
}

// "a.jpg;Name" gives the picture entry a.jpg and the label followed by Name; a single part that is
// no picture just extends the label. More than two parts leave the bare label. The ".jpg" test is
// case-sensitive.
TPodpis RozbierzPodpis(const QByteArray &wartosc)
{
    TPodpis p;
    p.etykieta = kEtykietaPodpisu;
    const QList<QByteArray> czesci = wartosc.split(';');
    if (czesci.size() != 1 && czesci.size() != 2)
        return p;
    if (czesci[0].endsWith(".jpg"))
        p.wpis = czesci[0];
    else
        p.etykieta += velmo::fromCp1250(czesci[0]);
    if (czesci.size() == 2)
        p.etykieta += velmo::fromCp1250(czesci[1]);
    return p;
}

// Steps through a list and wraps at both ends: of 5 items, 4 goes on to 0 and 0 goes back to 4.
// With nothing selected (a negative index) a forward step starts at the first item and a backward
// one at the last; an empty list gives -1.
int NastepnyIndeks(int biezacy, int krok, int liczba)
{
    if (liczba <= 0)
        return -1;
    int i = biezacy + krok;
    if (biezacy < 0)
        i = krok > 0 ? 0 : liczba - 1;
    if (i < 0)
        i = liczba - 1;
    else if (i > liczba - 1)
        i = 0;
    return i;
}

// Looks only behind the last slash or backslash, so a dot in a folder name does not count. Up to
// ten ASCII letters or digits are accepted and returned with the dot; anything else gives an empty
// text.
QString RozszerzenieZalacznika(QByteArrayView nazwa)
{
    qsizetype ostatni = -1;
    for (qsizetype i = 0; i < nazwa.size(); ++i)
        if (nazwa[i] == '/' || nazwa[i] == '\\')
            ostatni = i;
    const QByteArrayView czesc = nazwa.sliced(ostatni + 1);
    const qsizetype kropka = czesc.lastIndexOf('.');
    if (kropka < 0)
        return {};
    const QByteArrayView ext = czesc.sliced(kropka + 1);
    if (ext.isEmpty() || ext.size() > 10)
        return {};
    for (const char c : ext)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return {};
    return u'.' + QString::fromLatin1(ext.data(), ext.size());
}

// An entry that is not in the package returns false with `blad` empty, whereas an unreadable
// package or entry fills it, so the caller can tell the two apart. `dane` is set only on success.
bool WpisPakietu(const QString &pakiet, QByteArrayView nazwa, qint64 limit, QByteArray &dane,
                 QString &blad)
{
    blad.clear();
    velmo::ZipReader zip;
    if (!zip.openFile(pakiet)) {
        blad = pakiet + QStringLiteral(": ") + zip.lastError();
        return false;
    }
    const int i = zip.indexOf(nazwa.toByteArray());
    if (i < 0)
        return false;
    const auto w = zip.extract(i, limit);
    if (!w.ok()) {
        blad = pakiet + QStringLiteral(": ") + w.message;
        return false;
    }
    dane = w.data;
    return true;
}

QString ZapiszZalacznik(const QString &pakiet, QByteArrayView nazwa, const QString &folder,
                        QString &blad)
{
    QByteArray dane;
    if (!WpisPakietu(pakiet, nazwa, kLimitZalacznika, dane, blad))
        return {};
    QString f = folder;
    if (!f.isEmpty() && !f.endsWith(u'/'))
        f += u'/';
    // The entry's name contributes only its extension, so its folders do not reach the disk. Each
    // attachment with the same extension replaces the one before.
    const QString sciezka = f + QStringLiteral("temp") + RozszerzenieZalacznika(nazwa);
    QSaveFile plik(sciezka);
    // The commit comes last, after the full length is written; a failure before it leaves an
    // earlier file in place.
    if (!plik.open(QIODevice::WriteOnly) || plik.write(dane) != dane.size()
        || !velmo::zatwierdzPlik(plik)) {
        blad = QStringLiteral("Nie można zapisać pliku: ") + sciezka;
        return {};
    }
    return sciezka;
}

// Empty parts are dropped: "a;;b;" gives a and b.
QList<QByteArray> NazwyZalacznikow(const QByteArray &wartosc)
{
    QList<QByteArray> nazwy = wartosc.split(';');
    nazwy.removeAll(QByteArray());
    return nazwy;
}

} // namespace ProtokolyZO

// --- the download --------------------------------------------------------------------------------

TPobieraniePakietuZO::TPobieraniePakietuZO(QObject *parent)
    : QObject(parent), m_http(new velmo::HttpConnection(this))
{
    // Only set up here; PobierzPlik starts the ticks for the time of one download.
    m_tik.setInterval(1000);
    connect(&m_tik, &QTimer::timeout, this, &TPobieraniePakietuZO::Timer1Timer);
}

TPobieraniePakietuZO::~TPobieraniePakietuZO() = default;

QByteArray TPobieraniePakietuZO::Rozkaz(const QByteArray &sciezka, int lokalizacja)
{
    // the protocol sends this request without a session line; the server needs it to know whose
    // store is read, as TOXMLDataBin::PobierzPlik sends it
    TRozkazXML r("BinTransPlikTemp", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
    r.dodaj("FILE", QByteArrayView(sciezka));
    if (lokalizacja > 0)
        r.dodaj("LOC", lokalizacja);
    return r.tekst();
}

// Ends a download that takes too long. The value -1 in m_licznik is how PobierzPlik learns that
// the request was aborted here.
void TPobieraniePakietuZO::Timer1Timer()
{
    ++m_licznik;
    if (m_licznik > kLimitTikow) {
        m_tik.stop();
        m_licznik = -1;
        m_http->abort();
    }
}

// Returns 200 with the data, 254 when the time ran out, 2 for another HTTP status, and 255 when
// there is no server object, no request text or no HTTP status at all. `dane` is left empty unless
// the result is 200.
int TPobieraniePakietuZO::PobierzPlik(const QByteArray &sciezka, QByteArray &dane, int lokalizacja)
{
    dane.clear();
    if (!ODostepXML)
        return 255;
    const QByteArray tekst = Rozkaz(sciezka, lokalizacja);
    if (tekst.isEmpty())
        return 255;
    m_licznik = 0;
    m_http->setTransferTimeout(kCzasOdczytuMs);
    m_tik.start();
    velmo::HttpResult r = m_http->post(ODostepXML->AdresXML(), tekst);
    // Status 201 leads to a new login and one repeat. The request is built again because it
    // carries the session id, and m_licznik is not reset, so both attempts share one time limit. A
    // second 201 ends as 2.
    if (m_licznik != -1 && r.status == 201) {
        dane.clear();
        ODostepXML->ZalogujPonownie();
        r = m_http->post(ODostepXML->AdresXML(), Rozkaz(sciezka, lokalizacja));
    }
    m_tik.stop();
    // Checked before the status, so a request cut off by the timer is reported as 254 whatever the
    // answer says.
    if (m_licznik == -1)
        return 254;
    if (r.status == 200) {
        dane = std::move(r.body);
        return 200;
    }
    return r.status != 0 ? 2 : 255;
}

// --- the run -------------------------------------------------------------------------------------

namespace ProtokolyZO {

// Rows are appended to `wiersze`, which is not emptied here, so the caller should pass an empty
// list: the closing "no data" message depends on it. Rows gathered before a cancellation or failed
// download stay in it.
TWynikPrzebiegu WykonajPrzebieg(const QList<std::int32_t> &sn, const TOkres &okres,
                                const TCachePakietow &cache, const QString &folderLogu,
                                const TUslugiPrzebiegu &u, TListaRaportowList &wiersze)
{
    TWynikPrzebiegu w;
    QByteArray lista;
    for (const std::int32_t s : sn) {
        if (!lista.isEmpty())
            lista += ',';
        lista += QByteArray::number(s);
    }
    QList<QByteArray> linie;
    // The server is given only the start of the period; the end is applied to each document below.
    w.status = u.lista(lista, okres.od, linie);
    if (w.status != 200) {
        Robocze::Komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(w.status),
                           QStringLiteral("Uwaga"));
        return w;
    }
    const QString brak = QStringLiteral("Brak danych w podanym przedziale czasowym");
    if (linie.isEmpty()) {
        velmo::ui().showMessage(brak, QStringLiteral("Informacja"), velmo::MessageKind::Information);
        return w;
    }
    QList<TDokument> dokumenty;
    for (const QByteArray &l : linie) {
        QByteArray wartosc;
        TDokument d;
        // Lines without a DOK value, or with one that RozbierzDokument refuses, are passed over
        // without a message.
        if (ObslXML::WartoscZnacznika(l, "DOK", wartosc) && RozbierzDokument(wartosc, d))
            dokumenty.append(d);
    }
    if (u.etapy)
        u.etapy(int(dokumenty.size()));
    for (const TDokument &d : dokumenty) {
        // Both ends of the period are included. A time that could not be read was set to 0 and so
        // falls before any usual start.
        if (d.dokument != kNazwaDokumentu || d.czas < okres.od || d.czas > okres.do_
            || d.rodzaj != kRodzajProtokolu)
            continue;
        QString nazwa;
        if (u.pojazd(d.sn, nazwa)) {
            QByteArray pakiet;
            // The name is checked before it is used for the cache path and the request. A refused
            // one is logged and leaves `pakiet` empty, so no row is made.
            if (!NazwaBezpieczna(d.plik)) {
                Qarn_ExcLog::ZapiszWyjatek(folderLogu, kPzoLog,
                                           QStringLiteral("Pominięty plik o niedozwolonej nazwie: ")
                                                   + velmo::fromCp1250(d.plik));
            } else if (!cache.wczytaj(d.plik, pakiet)) {
                const int r = u.pobierz(QByteArray::number(d.sn) + '\\' + d.plik, pakiet);
                if (r != 200) {
                    ++w.nieudane;
                    // Whatever part of the package arrived is thrown away, so it is neither cached
                    // nor opened. A failed write to the cache is milder: it is only logged, and
                    // the copy in memory is still used.
                    pakiet.clear();
                } else if (!pakiet.isEmpty() && !cache.zapisz(d.plik, pakiet))
                    Qarn_ExcLog::ZapiszWyjatek(folderLogu, kPzoLog,
                                               QStringLiteral("Nie można zapisać pliku: ")
                                                       + cache.sciezka(d.plik));
            }
            if (!pakiet.isEmpty()) {
                velmo::ZipReader zip;
                if (!zip.openMemory(pakiet)) {
                    Qarn_ExcLog::ZapiszWyjatek(folderLogu, kPzoLog,
                                               velmo::fromCp1250(d.plik) + QStringLiteral(": ")
                                                       + zip.lastError());
                    continue;
                }
                QByteArray tekst;
                // Stops at the first usable text. An entry of the right name that cannot be
                // extracted or holds no text is logged, and the search goes on to the next one.
                for (int i = 0; i < zip.entryCount() && tekst.isEmpty(); ++i) {
                    if (zip.entryName(i) != kWpisProtokolu)
                        continue;
                    const auto e = zip.extract(i, kLimitTekstu);
                    if (!e.ok()) {
                        Qarn_ExcLog::ZapiszWyjatek(folderLogu, kPzoLog,
                                                   velmo::fromCp1250(d.plik) + QStringLiteral(": ")
                                                           + e.message);
                        continue;
                    }
                    tekst = TekstProtokolu(e.data);
                    if (tekst.isEmpty())
                        Qarn_ExcLog::ZapiszWyjatek(folderLogu, kPzoLog,
                                                   velmo::fromCp1250(d.plik)
                                                           + QStringLiteral(": wpis "
                                                                            "protokolzdawczy nie "
                                                                            "jest tekstem "
                                                                            "protokołu"));
                }
                if (tekst.isEmpty())
                    continue;
                wiersze.append(ZrobWiersz(tekst, d.sn, nazwa, d, u.adresy));
            }
        }
        // Asked also after a vehicle that `pojazd` does not know, but not after documents skipped
        // with `continue`. Cancelling returns before the message about a failed download.
        if (u.krok && !u.krok()) {
            w.anulowany = true;
            return w;
        }
        // The first failed download ends the run instead of trying the remaining packages.
        if (w.nieudane > 0) {
            Robocze::Komunikat(QStringLiteral("Błąd w komunikacji. Nie pobrano danych dla ")
                                       + QString::number(w.nieudane) + QStringLiteral(" pojazdów"),
                               QStringLiteral("Uwaga"));
            return w;
        }
    }
    // Also covers a list that had documents of which none passed the filter or gave a row.
    if (wiersze.isEmpty())
        velmo::ui().showMessage(brak, QStringLiteral("Informacja"), velmo::MessageKind::Information);
    return w;
}

} // namespace ProtokolyZO
