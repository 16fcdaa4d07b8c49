// The tests of the developer form: each calls the real routine and reports what came back.
#include "server/TestyDeweloperskie.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/LinkMapy.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "core/WschodZachod.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"
#include "server/XMLDataBin.h"
#include "server/XMLDataRAW.h"
#include "server/ZrodloPojazdow.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Text from the form's fields is Unicode, while the routines tested here take code page 1250
// bytes.
QByteArray cp(const QString &s)
{
    return velmo::toCp1250(s);
}

// The result of the encoding is not looked at, because the callers here pass only fixed, valid
// dates.
TDateTime dzien(int rok, int miesiac, int d)
{
    TDateTime t = 0;
    velmo::tryEncodeDate(rok, miesiac, d, t);
    return t;
}

// The status is shown as a bare number, such as "SendFile: 0", so its meaning depends on the
// routine named in front of it.
QString wynik(const char *co, int status)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(co)).arg(status);
}

// --- utilities ---------------------------------------------------------------------------------

void czasyUnix(TPolaTestu &p)
{
    // Read as Unix seconds, the two values are 2010-01-01 00:00:00 and 2015-07-15 11:04:05 UTC,
    // one on a day boundary and one with a time of day to check.
    for (const std::int64_t s : {std::int64_t(1262304000), std::int64_t(1436958245)})
        p.Memo1 << QStringLiteral("%1 -> %2")
                           .arg(s)
                           .arg(velmo::fromCp1250(
                                   Robocze::DataCzasTekst(Robocze::UnixNaDataCzas(s))));
}

// Sunrise, noon and sunset on 24 October 2009..2012 at 21 E, 52 N, in hours of universal time.
void wschodZachod(TPolaTestu &p)
{
    for (int rok = 2009; rok <= 2012; ++rok) {
        const auto w = velmo::WschodZachod::WschodIZachod(rok, 10, 24, 21, 52);
        // The fractions are decimal parts of an hour, not minutes: 5.25 means 05:15.
        p.Memo1 << QStringLiteral("%1-10-24 wschód %2 południe %3 zachód %4")
                           .arg(rok)
                           .arg(w.wschod, 0, 'f', 2)
                           .arg(w.poludnie, 0, 'f', 2)
                           .arg(w.zachod, 0, 'f', 2);
    }
}

void usunSygnaly(TPolaTestu &p)
{
    const QString plik = velmo::programPath(QStringLiteral("SygnalyPoj.xml"));
    QFile f(plik);
    // Asked before the removal, so that a file that is simply not there gets its own message
    // instead of a system error.
    if (!f.exists())
        p.Memo1 << QStringLiteral("Brak pliku %1").arg(plik);
    else if (!f.remove())
        p.Memo1 << QStringLiteral("Nie usunięto %1: %2").arg(plik, f.errorString());
    else
        p.Memo1 << QStringLiteral("Usunięto %1").arg(plik);
}

void tygodnieRoku(TPolaTestu &p)
{
    const TDateTime start = dzien(2009, 1, 1);
    // TDateTime counts in days, so adding `d` moves on by whole days. 2009 has 365 days, so the
    // rows run from 1 January to 31 December, which shows both week-number edges of the year.
    for (int d = 0; d < 365; ++d)
        p.Memo1 << velmo::fromCp1250(Robocze::DataTekst(start + d)) + QLatin1Char(' ')
                           + velmo::fromCp1250(Robocze::RokTydzienTekst(start + d));
}

void grupaBase64(TPolaTestu &p)
{
    // Three bytes fill exactly four Base64 characters, so no padding comes in. In the standard
    // alphabet 1, 2, 3 is written AQID.
    const std::uint8_t in[3] = {1, 2, 3};
    char txt[4];
    Robocze::Base64Koduj3(in, txt);
    std::uint8_t out[3] = {};
    Robocze::Base64Dekoduj4(txt, out);
    // `txt` has no terminating zero, so its length of 4 must be given.
    p.Memo1 << QString::fromLatin1(txt, 4)
            << QStringLiteral("%1 %2 %3").arg(out[0]).arg(out[1]).arg(out[2]);
}

void kompresjaBase64(TPolaTestu &p)
{
    QByteArray dane(855, Qt::Uninitialized);
    // The bytes run 1, 2, up to 255, then 0, and start over, so every byte value occurs; the last
    // of the 855 is 87, from 855 % 256.
    for (int i = 0; i < dane.size(); ++i)
        dane[i] = static_cast<char>((i + 1) % 256);
    const QByteArray spak = Robocze::KompresujStrumien(dane);
    const auto tekst = Robocze::StrumienNaBase64(spak);
    QByteArray zpowrotem, wynikowe;
    // The steps run left to right and stop at the first failure. If the encoding gave no text,
    // `*tekst` is never read and `wynikowe` stays empty.
    const bool ok = tekst && Robocze::Base64NaStrumien(*tekst, zpowrotem)
                    && Robocze::DekompresujStrumien(zpowrotem, wynikowe);
    // The comparison with the input decides, not the success of the steps alone: a round trip that
    // runs through but returns other bytes is also shown as NIEZGODNY.
    p.Memo1 << QStringLiteral("Wejście: %1 B").arg(dane.size())
            << QString::fromLatin1(tekst.value_or("(błąd Base64)"))
            << QStringLiteral("Wynik: %1 B, %2")
                       .arg(wynikowe.size())
                       .arg(ok && wynikowe == dane ? QStringLiteral("zgodny")
                                                   : QStringLiteral("NIEZGODNY"));
}

void blokiPamieci(TPolaTestu &p)
{
    std::vector<std::unique_ptr<char[]>> bloki;
    // Room for all pointers is taken at once, so the vector does not reallocate in the middle of
    // the run.
    bloki.reserve(10001);
    for (int i = 1; i <= 10001; ++i) {
        // An array of length zero is still an allocation of its own with a non-null pointer. The
        // vector keeps all of them alive until the function returns, so they exist side by side.
        bloki.push_back(std::make_unique<char[]>(0));
        // Reports progress at 100, 200 and so on up to 10000, which makes 100 lines; the last
        // block, 10001, adds none.
        if (i % 100 == 0)
            p.Memo1 << QString::number(i);
    }
}

void rozbierzLink(TPolaTestu &p)
{
    QByteArray uzytkownik, haslo;
    // Both output values are used only after success; on failure nothing but the message is shown.
    if (!Robocze::MapaLoginRozbierz(cp(p.Edit2), uzytkownik, haslo)) {
        p.Memo1 << QStringLiteral("Link nie do odczytania (brak klucza lub adresu strony?)");
        return;
    }
    // the password is shown masked: the window is on the screen and in screenshots
    p.Memo1 << QStringLiteral("Użytkownik: %1").arg(velmo::fromCp1250(uzytkownik))
            << QStringLiteral("Hasło: %1 (%2 znaków)")
                       .arg(QString(haslo.size(), QLatin1Char('*')))
                       .arg(haslo.size());
}

void porownajPliki(TPolaTestu &p)
{
    // Reads one file from the program folder into lines. A failure is recorded in `bledy`, since
    // the empty list returned with it could just as well come from an empty file.
    auto linie = [](const QString &nazwa, QStringList &bledy) {
        QFile f(velmo::programPath(nazwa));
        if (!f.open(QIODevice::ReadOnly)) {
            bledy << QStringLiteral("%1: %2").arg(nazwa, f.errorString());
            return QList<QByteArray>{};
        }
        return velmo::splitLines(f.readAll());
    };
    QStringList bledy;
    const QList<QByteArray> a = linie(QStringLiteral("dbgEcoDrivGetStat2_w.txt"), bledy);
    const QList<QByteArray> b = linie(QStringLiteral("dbgEcoDrivGetStat2_x.txt"), bledy);
    // Tested only after both reads, so when both files fail to open both messages appear at once.
    if (!bledy.isEmpty()) {
        p.Memo3 << bledy;
        return;
    }
    // Only the first 11 lines of the first file are compared, or fewer when it is shorter.
    for (qsizetype i = 0; i < std::min<qsizetype>(a.size(), 11); ++i) {
        p.Memo3 << velmo::fromCp1250(a[i]);
        // The first 30 bytes identify a line, so its partner is found at any position in the
        // second file. The first line that begins with them is taken, and " !!!" marks a pair that
        // differs somewhere after the key.
        const QByteArray klucz = a[i].left(30);
        const auto it = std::find_if(b.begin(), b.end(),
                                     [&](const QByteArray &l) { return l.startsWith(klucz); });
        // A line without a partner stays in the output alone, with no second line below it.
        if (it == b.end())
            continue;
        p.Memo3 << velmo::fromCp1250(*it) + (*it != a[i] ? QStringLiteral(" !!!") : QString());
    }
}

// --- the vehicle base --------------------------------------------------------------------------

void numeryDlaRoutera(TPolaTestu &p)
{
    std::vector<std::int32_t> sn;
    for (const velmo::TDanePojazdu &v : velmo::zrodloPojazdow()->Pojazdy())
        sn.push_back(v.SN);
    // Sorted as numbers before they become text: 7 comes before 12 here, while sorted text would
    // put "12" first.
    std::sort(sn.begin(), sn.end());
    for (std::int32_t n : sn)
        p.Memo1 << QStringLiteral("-%1").arg(n);
}

void pojazdyZGwiazdka(TPolaTestu &p)
{
    QStringList l;
    for (const velmo::TDanePojazdu &v : velmo::zrodloPojazdow()->Pojazdy())
        if (v.Nazwa.startsWith(QLatin1Char('*')))
            l << QStringLiteral("%1;%2;%3;%4").arg(v.Nazwa).arg(v.Id).arg(v.SN).arg(v.Rejestracja);
    // The order is that of the whole joined text, so the name decides first, and ids of equal
    // names compare as text, not as numbers.
    l.sort();
    p.Memo1 << l;
}

// --- transfers -----------------------------------------------------------------------------------

void pomiaryLogKier(TPolaTestu &p)
{
    TOXMLDataBin bin;
    std::vector<TRekPomiarLogKier> lista;
    // The call fills `lista` and the next operand reads its size. This relies on the left-to-right
    // order of chained << operands, which the language guarantees since C++17.
    p.Memo1 << wynik("PobierzOstatniePomiaryLogKier", bin.PobierzOstatniePomiaryLogKier(lista))
            << QStringLiteral("Odczytów: %1").arg(lista.size());
    // The records are listed whatever the status was. Each line shows the first 24 bytes as hex
    // pairs with blanks between them, 71 characters long.
    for (const TRekPomiarLogKier &r : lista)
        p.Memo1 << QString::fromLatin1(
                QByteArray(reinterpret_cast<const char *>(r.bajty.data()), 24).toHex(' '));
}

void stanKomponentow(TPolaTestu &p)
{
    TOXMLDataRAW raw;
    std::vector<TRekStanKomponentu> lista;
    // As with the logger readings, the size is taken after the call has filled the list, and the
    // status does not hold back the listing below.
    p.Memo1 << wynik("PobierzStanKomponentow", raw.PobierzStanKomponentow(lista))
            << QStringLiteral("Rekordów: %1").arg(lista.size());
    for (const TRekStanKomponentu &r : lista)
        p.Memo1 << QString::fromLatin1(
                QByteArray(reinterpret_cast<const char *>(r.bajty.data()), 48).toHex(' '));
}

void aktywnoscKierowcow(TPolaTestu &p)
{
    p.Memo1 << QStringLiteral("GRE: %1").arg(glowny::GrupaKomponentow);
    const TDateTime od = dzien(2015, 7, 1);
    // The fraction moves the end to 23:59:59 on 31 July; the bare date would mean midnight at the
    // start of that day and lose the last day.
    const TDateTime do_ = dzien(2015, 7, 31) + 0.99999;
    TOXMLDataBin bin;
    QList<QByteArray> linie;
    p.Memo1 << wynik("PobierzAktywnoscKierowcow",
                     bin.PobierzAktywnoscKierowcow(cp(p.Edit2), od, do_, linie));
    for (const QByteArray &l : linie)
        p.Memo1 << velmo::fromCp1250(l);
}

void wyslijPlikTerminala(TPolaTestu &p)
{
    const QString plik = velmo::programPath(QStringLiteral("TestWyslij.txt"));
    QFile f(plik);
    // Without the local file the test ends here, before any transfer is tried.
    if (!f.open(QIODevice::ReadOnly)) {
        p.Memo1 << QStringLiteral("%1: %2").arg(plik, f.errorString());
        return;
    }
    TOXMLDataBin bin;
    p.Memo1 << wynik("SendFile",
                     bin.WyslijPlik(f.readAll(), "\\QLDT\\Wyslane\\", "TestWyslij.txt"));
}

// --- the remote file store -----------------------------------------------------------------------

void magazynWyslij(TPolaTestu &p)
{
    // the content also goes through a local file, as the form always did
    const QString plik = velmo::programPath(QStringLiteral("TestMemo2.txt"));
    // Encoded once: the same bytes go into the local file and to the server, so the two can be
    // compared afterwards.
    const QByteArray dane = cp(p.Memo2);
    QSaveFile f(plik);
    // The conditions run in order, so a failed open or a short write never reaches
    // `zatwierdzPlik`. QSaveFile replaces the target only on commit, so an earlier local file then
    // stays, and nothing is sent.
    if (!f.open(QIODevice::WriteOnly) || f.write(dane) != dane.size() || !velmo::zatwierdzPlik(f)) {
        p.Memo1 << QStringLiteral("%1: %2").arg(plik, f.errorString());
        return;
    }
    TOXMLDataBin bin;
    QByteArray zapisana;
    // Edit5 counts as 0 when it holds no number. The name line is read from `zapisana` after the
    // call and is printed for any status.
    p.Memo1 << wynik("SynchroPLK_SendFile", bin.SynchroWyslijPlik(cp(p.Edit3), cp(p.Edit4),
                                                                  p.Edit5.toInt(), dane, zapisana))
            << QStringLiteral("NAZWA: %1").arg(velmo::fromCp1250(zapisana));
}

void magazynLista(TPolaTestu &p)
{
    TOXMLDataBin bin;
    QList<QByteArray> lista;
    p.Memo1 << wynik("SynchroPLK_ListFile",
                     bin.SynchroListaPlikow(cp(p.Edit3), cp(p.Edit4), lista));
    for (const QByteArray &l : lista)
        p.Memo1 << velmo::fromCp1250(l);
}

void magazynPobierz(TPolaTestu &p)
{
    TOXMLDataBin bin;
    QByteArray dane;
    const int s = bin.SynchroPobierzPlik(cp(p.Edit3), cp(p.Edit4), dane);
    p.Memo1 << wynik("SynchroPLK_RecvFile", s);
    // Memo2 is replaced only after a successful download; otherwise the text in it stays.
    if (s == WynikBin::OK)
        p.Memo2 = velmo::fromCp1250(dane);
}

void magazynUsun(TPolaTestu &p)
{
    TOXMLDataBin bin;
    p.Memo1 << wynik("SynchroPLK_DelFile", bin.SynchroUsunPlik(cp(p.Edit3), cp(p.Edit4)));
}

void magazynPobierzWiele(TPolaTestu &p)
{
    QList<QByteArray> nazwy;
    // Each line of Memo2 is one file name. Blanks around it are cut off, and lines holding nothing
    // else are skipped, so no empty name gets into the request.
    for (const QString &l : p.Memo2.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!l.trimmed().isEmpty())
            nazwy << cp(l.trimmed());
    TOXMLDataBin bin;
    QByteArray paczka;
    const int s = bin.SynchroPobierzPliki(cp(p.Edit3), nazwy, paczka);
    p.Memo1 << wynik("SynchroPLK_RecvMultiFile", s);
    if (s != WynikBin::OK)
        return;
    std::vector<TPlikPaczki> pliki;
    QString blad;
    // The whole pack is taken apart before the first file is written, so a refused pack leaves
    // nothing on disk.
    if (!TOXMLDataBin::CzytajPaczkePlikow(paczka, pliki, &blad)) {
        p.Memo1 << QStringLiteral("Paczka odrzucona: %1").arg(blad);
        return;
    }
    const QString katalog = velmo::programPath(QStringLiteral("TestPliki/"));
    // The result is not looked at here: if the folder cannot be made, opening the files in it
    // fails and each one reports its own error.
    QDir().mkpath(katalog);
    for (const TPlikPaczki &f : pliki) {
        // the names are plain (checked with the pack); ";" is not wanted in local names
        const QString cel = katalog + velmo::fromCp1250(Robocze::ZamienZnak(f.nazwa, ';', '_', 0));
        QSaveFile out(cel);
        // Each file stands alone: a failure is added to its line in Memo1 and the loop goes on
        // with the next one. The size shown is that of the data received, even when the writing
        // failed.
        const bool ok = out.open(QIODevice::WriteOnly) && out.write(f.dane) == f.dane.size()
                        && velmo::zatwierdzPlik(out);
        p.Memo1 << QStringLiteral("%1 (%2 B)%3")
                           .arg(cel)
                           .arg(f.dane.size())
                           .arg(ok ? QString() : QStringLiteral(": ") + out.errorString());
    }
}

void magazynZmienNazwe(TPolaTestu &p)
{
    // Only the first line counts, with blanks at its ends removed; the lines below it are ignored.
    const QString nowa = p.Memo2.section(QLatin1Char('\n'), 0, 0).trimmed();
    TOXMLDataBin bin;
    p.Memo1 << wynik("SynchroPLK_RenameFile",
                     bin.SynchroZmienNazwe(cp(p.Edit3), cp(p.Edit4), cp(nowa)));
}

// The size of a record in the shared file. `magazynDodaj` and `magazynPobierzDodane` must agree on
// it, or the reader cuts the file at the wrong places.
constexpr int kRekordDodawany = 56;
// The room for text, in code page 1250 bytes. It begins behind the 8-byte time stamp, so the text
// covers bytes 8 to 39 and bytes 40 to 55 stay zero.
constexpr int kTekstRekordu = 32;

void magazynDodaj(TPolaTestu &p)
{
    // one 56-byte record: the time stamp, then the text of the first line of Memo2
    QByteArray rekord(kRekordDodawany, '\0');
    const double teraz = velmo::now();
    std::memcpy(rekord.data(), &teraz, sizeof teraz);
    // The cut keeps the copy below inside the record. A shorter text is ended by the zero fill;
    // one of the full 32 bytes has no zero within its field, which the reader allows for.
    const QByteArray tekst = cp(p.Memo2.section(QLatin1Char('\n'), 0, 0)).left(kTekstRekordu);
    std::memcpy(rekord.data() + 8, tekst.constData(), static_cast<size_t>(tekst.size()));
    TOXMLDataBin bin;
    QByteArray zapisana;
    p.Memo1 << wynik("SynchroPLK_AddFile",
                     bin.SynchroDodajPlik(cp(p.Edit3), cp(p.Edit4), rekord, zapisana));
}

void magazynPobierzDodane(TPolaTestu &p)
{
    TOXMLDataBin bin;
    QByteArray dane;
    const int s = bin.SynchroPobierzPlik(cp(p.Edit3), cp(p.Edit4), dane);
    p.Memo1 << wynik("SynchroPLK_RecvFile", s);
    if (s != WynikBin::OK)
        return;
    QStringList teksty;
    // Takes whole records only: 130 bytes give those at 0 and 56, and the 18 bytes left over are
    // not read.
    for (qsizetype at = 0; at + kRekordDodawany <= dane.size(); at += kRekordDodawany) {
        const QByteArray t = dane.mid(at + 8, kTekstRekordu);
        // The text ends at the first zero byte, or after all 32 bytes when there is none. The time
        // stamp in front of it is not shown.
        teksty << velmo::fromCp1250(t.left(t.indexOf('\0') < 0 ? t.size() : t.indexOf('\0')));
    }
    p.Memo2 = teksty.join(QLatin1Char('\n'));
}

// --- tables ------------------------------------------------------------------------------------

void generujObszary(TPolaTestu &p)
{
    // The local copy of the shared pointer keeps the table alive until the end, even if the global
    // one is replaced meanwhile.
    const std::shared_ptr<TOBXML_Obszary> tabela = glowny::TabelaObszarow;
    if (!tabela) {
        p.Memo1 << QStringLiteral("Tabela obszarów nie jest wczytana");
        return;
    }
    bool ok = false;
    int liczba = p.Edit2.trimmed().toInt(&ok);
    // An empty or unreadable Edit2 means 10 areas. A negative number is kept: the loop then adds
    // nothing, but the table is still sorted and saved.
    if (!ok)
        liczba = 10;
    // Makes the grid roughly square: 10 areas give a root of 3.16, so 3 to a row, in rows of 3, 3,
    // 3 and 1. The inner maximum keeps the root away from negative numbers, the outer one keeps
    // the divisor below from being 0.
    const int wRzedzie = std::max(1, static_cast<int>(std::lround(std::sqrt(std::max(liczba, 0)))));
    // squares of about 700 m near 21 E, 52 N, with gaps between them
    constexpr std::int32_t kBok = 10000, kKrok = 15000; // millionths of a degree
    // New ids go on from the greatest one in the table, so running the test again adds further
    // areas instead of reusing ids.
    std::int32_t id = tabela->NajwiekszeId();
    for (int i = 0; i < liczba; ++i) {
        auto r = std::make_unique<TRekObszary>();
        r->ID = ++id;
        r->NZ = QStringLiteral("gen:%1").arg(i + 1);
        // The remainder picks the column and the quotient the row. For i = 4 with 3 to a row both
        // are 1, so the corner lies at 21015000, 52015000. The step is 5000 longer than the side,
        // which leaves the gap.
        const std::int32_t x = 21000000 + (i % wRzedzie) * kKrok;
        const std::int32_t y = 52000000 + (i / wRzedzie) * kKrok;
        r->WW = {{x, y}, {x + kBok, y}, {x + kBok, y + kBok}, {x, y + kBok}};
        tabela->Dodaj(std::move(r));
    }
    // Done once after all areas are in, since both calls work on the whole table, and before
    // saving, so that the file gets the sorted table.
    tabela->ProstokatyOtaczajace();
    tabela->Sortuj();
    p.Memo1 << (tabela->Zapisz() ? QStringLiteral("done")
                                 : QStringLiteral("Nie zapisano tabeli obszarów"));
}

void wyczysc(TPolaTestu &p)
{
    // Only raises a flag; the lines already gathered in Memo1 are not removed by this routine.
    p.WyczyscMemo1 = true;
}

void logRamek(TPolaTestu &p)
{
    p.Memo1 << velmo::statystykaRamek(p.Edit1);
}

} // namespace

namespace velmo {

// Sums the frame counts of text logs into a table with semicolons, a row for each vehicle and a
// column for each index that occurs anywhere. If vehicle 123 has "5: 2" and "5: 3" in two files
// and vehicle 456 has "7: 1", the result is "SN;5;7;", "00123;5;0;" and "00456;0;1;".
QStringList statystykaRamek(const QString &folder)
{
    const QDir root(folder);
    if (folder.isEmpty() || !root.exists())
        return {QStringLiteral("Brak katalogu %1").arg(folder)};
    // The first five digits of the file name are the vehicle number, and the ending may be in
    // either case: 00123_a.TXT counts for vehicle 123.
    static const QRegularExpression nazwa(QStringLiteral("^(\\d{5}).*\\.txt$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression linia(QStringLiteral("^\\s*(\\d+)\\s*:\\s*(\\d+)\\s*$"));
    std::map<int, std::map<int, qint64>> liczniki; // vehicle -> index -> count
    std::map<int, bool> indeksy;
    // Looks exactly one level down: files lying directly in the given folder are not read, nor are
    // those in deeper folders.
    for (const QString &sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir d(root.filePath(sub));
        for (const QString &f : d.entryList(QDir::Files, QDir::Name)) {
            const auto m = nazwa.match(f);
            if (!m.hasMatch())
                continue;
            QFile plik(d.filePath(f));
            if (!plik.open(QIODevice::ReadOnly))
                continue;
            // The entry is created as soon as a file opens, so a vehicle whose logs hold no usable
            // line still gets a row, filled with zeros.
            auto &pojazd = liczniki[m.captured(1).toInt()];
            for (const QByteArray &l : splitLines(plik.readAll())) {
                const auto w = linia.match(QString::fromLatin1(l));
                const int i = w.hasMatch() ? w.captured(1).toInt() : -1;
                // A line that does not match carries -1 and is dropped here together with indexes
                // above 249, so headings and other text in the logs do no harm to the sums.
                if (i < 0 || i > 249)
                    continue;
                pojazd[i] += w.captured(2).toLongLong();
                // Collects the indexes of all vehicles, because the header and every row must have
                // the same columns; the ordered map also puts them in rising order.
                indeksy[i] = true;
            }
        }
    }
    QString naglowek = QStringLiteral("SN;");
    for (const auto &[i, _] : indeksy)
        naglowek += QString::number(i) + QLatin1Char(';');
    QStringList out{naglowek};
    for (const auto &[sn, pojazd] : liczniki) {
        // The number lost its leading zeros when it was parsed and gets them back here, so 123 is
        // written as 00123.
        QString l = QStringLiteral("%1;").arg(sn, 5, 10, QLatin1Char('0'));
        for (const auto &[i, _] : indeksy) {
            // Looked up with find and not with [], since the counts are read-only here and a
            // missing index has to be written as 0 to keep the columns in line.
            const auto it = pojazd.find(i);
            l += QString::number(it == pojazd.end() ? 0 : it->second) + QLatin1Char(';');
        }
        out << l;
    }
    return out;
}

const std::vector<TTestDeweloperski> &testyDeweloperskie()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The first text of an entry is the key that `wykonajTestDeweloperski` compares
    // exactly, including upper and lower case, so it must match what the caller passes.
    static const std::vector<TTestDeweloperski> testy{
            {QStringLiteral("Button1"), QStringLiteral("Czasy Unix na datę i czas"), czasyUnix},
            {QStringLiteral("Button2"), QStringLiteral("Usuwa SygnalyPoj.xml"), usunSygnaly},
            {QStringLiteral("Button5"), QStringLiteral("Tygodnie roku 2009"), tygodnieRoku},
            {QStringLiteral("Button6"), QStringLiteral("Jedna grupa Base64"), grupaBase64},
            {QStringLiteral("Button7"), QStringLiteral("Kompresja i Base64 tam i z powrotem"),
             kompresjaBase64},
            {QStringLiteral("Button9"), QStringLiteral("10001 pustych bloków pamięci"),
             blokiPamieci},
            {QStringLiteral("LogRamek"), QStringLiteral("Statystyka ramek z logów (Edit1)"),
             logRamek},
            {QStringLiteral("CLS"), QStringLiteral("Czyści Memo1"), wyczysc},
            {QStringLiteral("DekLink"), QStringLiteral("Rozbiera link strony mapy z Edit2"),
             rozbierzLink},
            {QStringLiteral("Button15"), QStringLiteral("Ostatnie pomiary loggerów kierowców"),
             pomiaryLogKier},
            {QStringLiteral("Button16"), QStringLiteral("Stany komponentów"), stanKomponentow},
            {QStringLiteral("SendFile"),
             QStringLiteral("Memo2 do magazynu plików (Edit3, Edit4, Edit5)"), magazynWyslij},
            {QStringLiteral("ListFile"), QStringLiteral("Lista plików magazynu (Edit3, Edit4)"),
             magazynLista},
            {QStringLiteral("RecvFile"), QStringLiteral("Plik magazynu do Memo2"), magazynPobierz},
            {QStringLiteral("DelFile"), QStringLiteral("Usuwa plik magazynu"), magazynUsun},
            {QStringLiteral("RecvMultiFIle"), QStringLiteral("Pliki z Memo2 do katalogu TestPliki"),
             magazynPobierzWiele},
            {QStringLiteral("RenameFile"), QStringLiteral("Zmienia nazwę na pierwszą linię Memo2"),
             magazynZmienNazwe},
            {QStringLiteral("AddFile"), QStringLiteral("Dopisuje rekord 56 bajtów"), magazynDodaj},
            {QStringLiteral("RecvAddFile"), QStringLiteral("Rekordy dopisane do Memo2"),
             magazynPobierzDodane},
            {QStringLiteral("Button33"), QStringLiteral("Porównanie plików dbgEcoDrivGetStat2"),
             porownajPliki},
            {QStringLiteral("Button37"), QStringLiteral("GRE i aktywność kierowcy z Edit2"),
             aktywnoscKierowcow},
            {QStringLiteral("ListaSN dla routera"), QStringLiteral("Numery pojazdów z minusem"),
             numeryDlaRoutera},
            {QStringLiteral("Button42"), QStringLiteral("Pojazdy o nazwie od \"*\""),
             pojazdyZGwiazdka},
            {QStringLiteral("bGenObszary"),
             QStringLiteral("Generuje obszary testowe (liczba z Edit2)"), generujObszary},
            {QStringLiteral("Button43"), QStringLiteral("TestWyslij.txt do \\QLDT\\Wyslane\\"),
             wyslijPlikTerminala},
            {QStringLiteral("Button3"), QStringLiteral("Wschód i zachód słońca 24 października"),
             wschodZachod},
    };
    return testy;
}

// True means that a test of this name was found and started, not that it succeeded: a test that
// throws also returns true. False comes back only for an unknown name, with `pola` untouched.
bool wykonajTestDeweloperski(const QString &przycisk, TPolaTestu &pola)
{
    for (const TTestDeweloperski &t : testyDeweloperskie()) {
        if (t.przycisk != przycisk)
            continue;
        // An exception must not leave this function, so it becomes a line in Memo1. Lines the test
        // wrote before it threw stay above that line.
        try {
            t.wykonaj(pola);
        } catch (const std::exception &e) {
            pola.Memo1 << QStringLiteral("Wyjątek: %1").arg(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            pola.Memo1 << QStringLiteral("Wyjątek");
        }
        return true;
    }
    return false;
}

} // namespace velmo
