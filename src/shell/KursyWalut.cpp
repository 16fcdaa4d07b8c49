/*
 * Fetches a yearly index of tables over HTTP, picks one index line, requests the XML file which
 * that line names and merges its rates into the object's list. Both queries take the same path:
 * pobierz brings the bytes, CzytajTabele parses them into a temporary list and touches the shared
 * state only when the whole table was good, and only then are the raw text and the table's date
 * replaced. Rates therefore add up over successive queries of one object, while the text and date
 * belong to the last table a query took.
 */
#include "shell/KursyWalut.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "platform/HttpConnection.h"

#include <QList>
#include <QXmlStreamReader>

// Status() holds one of these three after PobierzKursyNaDzien; PobierzAktualneKursy reports by its
// return value alone and leaves the status as it was.
const QString TOKursyWalut::kStatusOk = QStringLiteral("ok");
const QString TOKursyWalut::kStatusBrak = QStringLiteral("Brak kursów walut za wybrany dzień");
const QString TOKursyWalut::kStatusBlad = QStringLiteral("Błąd pobierania kursów walut");

namespace {

QString adresZKonfiguracji()
{
    return oglowny ? oglowny->ConfigCfg.KursyWalut_Adres : TConfigCfg().KursyWalut_Adres;
}

QList<QByteArray> linieIndeksu(const QByteArray &indeks)
{
    QList<QByteArray> linie = indeks.split('\n');
    // Trimming drops the carriage return of a CRLF index, which would otherwise end up in the
    // requested file name just before ".xml".
    for (QByteArray &l : linie)
        l = l.trimmed();
    return linie;
}

// "3,0512" or "3.0512": the bank writes a decimal comma; never through a locale
bool liczba(QString tekst, double &wynik)
{
    tekst = tekst.trimmed();
    // "3,0512" becomes 3.0512, but a text with a thousands separator such as "1.234,56" turns into
    // "1.234.56" and is refused.
    tekst.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    wynik = tekst.toDouble(&ok);
    return ok;
}

} // namespace

TOKursyWalut::TOKursyWalut(QString adresBazowy, QObject *parent)
    : QObject(parent)
    , m_adres(std::move(adresBazowy))
{}

TOKursyWalut::TOKursyWalut(QObject *parent)
    : TOKursyWalut(adresZKonfiguracji(), parent)
{}

// Defined here because the header only forward-declares HttpConnection, and unique_ptr needs the
// complete type to delete it.
TOKursyWalut::~TOKursyWalut() = default;

bool TOKursyWalut::pobierz(const QString &plik, QByteArray &tresc)
{
    if (!m_http) {
        m_http = std::make_unique<velmo::HttpConnection>();
        m_http->setTransferTimeout(30000);
        m_http->setAccept("text/xml, text/plain, */*");
    }
    const velmo::HttpResult r = m_http->get(m_adres + plik);
    if (!r.sent || r.status != 200) {
        TraceBledow(QStringLiteral("Kursy walut: %1%2 nie pobrany (%3 %4)")
                            .arg(m_adres, plik)
                            .arg(r.status)
                            .arg(r.error));
        return false;
    }
    // Written only on success, so after a failed request the caller's buffer still has its old
    // content.
    tresc = r.body;
    return true;
}

QString TOKursyWalut::ZnajdzTabele(const QByteArray &indeks, int rok, int miesiac, int dzien)
{
    // 5 July 2021 gives "210705"; without the zero padding it would be "2175" and match no yymmdd
    // date.
    const QByteArray data = QByteArray::number(rok % 100).rightJustified(2, '0')
                            + QByteArray::number(miesiac).rightJustified(2, '0')
                            + QByteArray::number(dzien).rightJustified(2, '0');
    const QList<QByteArray> linie = linieIndeksu(indeks);
    for (qsizetype i = linie.size() - 1; i >= 0; --i)
        if (linie[i].contains('a') && linie[i].contains(data))
            return QString::fromLatin1(linie[i]);
    return {};
}

TDateTime TOKursyWalut::DataLiniiIndeksu(const QString &linia)
{
    const QString t = linia.trimmed();
    if (t.size() < 6)
        return 0;
    const QString d = t.right(6);
    // Checked before toInt, which gives 0 for text that is no number: "ab0705" would otherwise
    // pass as 5 July 2000.
    for (const QChar c : d)
        if (!c.isDigit())
            return 0;
    TDateTime wynik = 0;
    if (!velmo::tryEncodeDate(2000 + d.left(2).toInt(), d.mid(2, 2).toInt(), d.right(2).toInt(),
                              wynik))
        return 0;
    return wynik;
}

int TOKursyWalut::PobierzAktualneKursy()
{
    if (m_adres.isEmpty())
        return 0;
    QByteArray indeks;
    if (!pobierz(QStringLiteral("dir.txt"), indeks))
        return 0;
    const QList<QByteArray> linie = linieIndeksu(indeks);
    QString tabela;
    // Searched from the end, so the last line holding an "a" wins; an empty index starts at -1 and
    // skips the loop.
    for (qsizetype i = linie.size() - 1; i >= 0 && tabela.isEmpty(); --i)
        if (linie[i].contains('a'))
            tabela = QString::fromLatin1(linie[i]);
    if (tabela.isEmpty())
        return 0;
    QByteArray xml;
    if (!pobierz(tabela + QStringLiteral(".xml"), xml) || !CzytajTabele(xml))
        return 0;
    // Stored only after the parse succeeded, so a failed query leaves the previous table's text
    // and date in place.
    m_tekst = xml;
    m_dataTabeli = DataLiniiIndeksu(tabela);
    return 1;
}

bool TOKursyWalut::PobierzKursyNaDzien(TDateTime dzien)
{
    if (m_adres.isEmpty()) {
        m_status = kStatusBlad;
        return false;
    }
    const int rokBiezacy = velmo::decodeDateTime(velmo::today()).year;
    // the index of each year the seven days touch, read once: near New Year the days before the
    // first table of a year are listed in the previous year's index
    std::map<int, QByteArray> indeksy;
    // For 2 January, steps 0 and 1 look in that year's index and step 2, 31 December, needs the
    // index of the year before.
    for (int krok = 0; krok < 7; ++krok) {
        const velmo::DateTimeParts d = velmo::decodeDateTime(dzien - krok);
        auto it = indeksy.find(d.year);
        if (it == indeksy.end()) {
            const QString plik = d.year == rokBiezacy ? QStringLiteral("dir.txt")
                                                      : QStringLiteral("dir%1.txt").arg(d.year);
            QByteArray indeks;
            if (!pobierz(plik, indeks)) {
                // An index that cannot be fetched ends the search at once; only a day missing from
                // a fetched index moves on to the day before.
                m_status = kStatusBlad;
                return false;
            }
            it = indeksy.emplace(d.year, indeks).first;
        }
        const QString tabela = ZnajdzTabele(it->second, d.year, d.month, d.day);
        if (tabela.isEmpty())
            continue;
        QByteArray xml;
        if (!pobierz(tabela + QStringLiteral(".xml"), xml) || !CzytajTabele(xml)) {
            m_status = kStatusBlad;
            return false;
        }
        m_tekst = xml;
        m_dataTabeli = DataLiniiIndeksu(tabela);
        m_status = kStatusOk;
        return true;
    }
    m_status = kStatusBrak;
    return false;
}

bool TOKursyWalut::CzytajTabele(const QByteArray &xml)
{
    // the bank declares ISO-8859-2, which the XML reader cannot decode here; only the codes and
    // numbers are read, so the text goes in through the program's 8-bit codec
    QString tekst = velmo::fromCp1250(xml);
    // The text is already decoded to QString, so the declaration with its encoding name is cut off
    // before the reader sees it.
    if (tekst.startsWith(QLatin1String("<?xml"))) {
        const qsizetype koniec = tekst.indexOf(QLatin1String("?>"));
        if (koniec > 0)
            tekst.remove(0, koniec + 2);
    }
    QXmlStreamReader r(tekst);
    std::vector<TCurrencyRate> nowe;
    bool tabela = false;
    while (!r.atEnd() && !tabela) {
        r.readNext();
        if (r.isStartElement()) {
            // A root element of another name is skipped whole, which leaves tabela false and makes
            // the call fail below.
            if (r.name() != QLatin1String("tabela_kursow")) {
                r.skipCurrentElement();
                continue;
            }
            tabela = true;
            while (r.readNextStartElement()) {
                if (r.name() != QLatin1String("pozycja")) {
                    r.skipCurrentElement();
                    continue;
                }
                QString kod, kurs, przelicznik;
                bool maKod = false, maKurs = false, maPrzelicznik = false;
                while (r.readNextStartElement()) {
                    if (r.name() == QLatin1String("kod_waluty")) {
                        kod = r.readElementText().trimmed();
                        maKod = true;
                    } else if (r.name() == QLatin1String("kurs_sredni")) {
                        kurs = r.readElementText();
                        maKurs = true;
                    } else if (r.name() == QLatin1String("przelicznik")) {
                        przelicznik = r.readElementText();
                        maPrzelicznik = true;
                    } else {
                        r.skipCurrentElement();
                    }
                }
                TCurrencyRate k;
                bool ok = false;
                k.kod = kod;
                k.przelicznik = przelicznik.trimmed().toInt(&ok);
                // One bad entry rejects the table, and since nowe is still local, the entries read
                // before it are dropped too.
                if (!maKod || !maKurs || !maPrzelicznik || kod.isEmpty() || !ok
                    || !liczba(kurs, k.kurs)) {
                    TraceBledow(QStringLiteral("Kursy walut: niepełna pozycja tabeli"));
                    return false;
                }
                nowe.push_back(k);
            }
        }
    }
    // The inner loops also stop on malformed or truncated XML, just as at a normal end tag; this
    // test tells the two apart before anything is merged.
    if (r.hasError() || !tabela) {
        TraceBledow(QStringLiteral("Kursy walut: błąd tabeli: %1").arg(r.errorString()));
        return false;
    }
    for (const TCurrencyRate &k : nowe) {
        // m_kody gets a code only at its first appearance, because the map sorts by code and
        // cannot keep that order. A code repeated within one table keeps its last entry.
        auto it = m_kursy.find(k.kod);
        if (it == m_kursy.end()) {
            m_kody << k.kod;
            m_kursy.emplace(k.kod, k);
        } else {
            it->second = k;
        }
    }
    return true;
}

const TCurrencyRate *TOKursyWalut::Kurs(const QString &kod) const
{
    auto it = m_kursy.find(kod);
    // The pointer leads into the map's own node: it stays valid while this object lives, but a
    // later table with the same code changes the values behind it.
    return it == m_kursy.end() ? nullptr : &it->second;
}
