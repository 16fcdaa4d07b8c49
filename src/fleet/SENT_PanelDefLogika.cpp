/*
 * Merges the vehicle base with the SENT settings held by the server, and supports ordering,
 * searching, colouring, checking and saving the result. Wczytaj builds Lista from the vehicles,
 * lays the server's reply over it by Id and sorts it; Sortuj records its column in KolumnaSortu,
 * which Wyszukaj then searches. Zapisz takes a position in the current order of Lista, so an index
 * obtained before a sort or a reload no longer fits. The server, the vehicle source and the clock
 * are reached through Uslugi, whose functions can be replaced.
 */
#include "fleet/SENT_PanelDefLogika.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeTeksty.h"
#include "platform/UiServices.h"
#include "server/NWPomocniczeSrv.h"

#include <algorithm>

namespace {

// Sort key standing in for a missing start date; it is larger than the dates in use, so such
// entries come last in column 4.
constexpr TDateTime kSentBrakStartu = 9999999;
// 86399/86400 of a day: added to an end date at midnight it gives the last second of that day.
constexpr TDateTime kSentKoniecDnia = (86400.0 - 1) / 86400.0; // 23:59:59

QByteArray sentTag(const char *tag, const QByteArray &v)
{
    return QByteArray("<") + tag + ">" + v + "</" + tag + ">";
}

// Empty texts go first, then sorting puts equal ones side by side. Comparison is case-sensitive,
// so two spellings differing only in letter case both stay.
QStringList sentPosortowaneUnikalne(QStringList l)
{
    l.removeAll(QString());
    l.sort();
    l.removeDuplicates();
    return l;
}

// values of no date (0 from the server, -1 from an empty control) compare as one
TDateTime sentData(TDateTime t)
{
    // Zapisz compares dates with ==, so a stored 0 against an empty control's -1 would otherwise
    // count as a change and cause a request.
    return t > 0 ? t : 0;
}

} // namespace

// Each lambda looks its service up when called, not when the set is built, so a vehicle source
// installed later is still the one used.
TSENT_PanelDefLogika::TUslugi TSENT_PanelDefLogika::TUslugi::Programu()
{
    TUslugi u;
    u.wyslij = [](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        return NWPomocniczeSrv::WyslijRozkaz(linie, odp);
    };
    u.pojazdy = [] {
        return velmo::zrodloPojazdow()->Pojazdy();
    };
    u.teraz = [] {
        return velmo::now();
    };
    return u;
}

// Vehicles come first because the reply only fills in entries that already exist: a block for an
// Id absent from the base is ignored, and a vehicle without a block keeps empty settings.
void TSENT_PanelDefLogika::Wczytaj()
{
    Lista.clear();
    for (const velmo::TDanePojazdu &d : Uslugi.pojazdy()) {
        TRekPojazdSENT p;
        p.Id = d.Id;
        p.SN = d.SN;
        p.Nazwa = d.Nazwa.left(40);
        p.Rejestracja = d.Rejestracja.left(40);
        p.IdTechniczny = d.SN;
        Lista.push_back(p);
    }
    QList<QByteArray> odp;
    if (Uslugi.wyslij({QByteArrayLiteral("<ROZKAZ>SENT_PobierzDane</ROZKAZ>")}, odp) != 0) {
        Lista.clear();
        return;
    }
    QList<QByteArray> blok;
    int koniec = 0;
    // The search resumes on the line after the block just found; koniec is where NastepnyBlok
    // reports that block's end.
    for (int start = 0; ObslXML::NastepnyBlok(odp, "P", blok, start, koniec); start = koniec + 1) {
        QByteArray v;
        ObslXML::WartoscZListy(blok, "ID", v);
        const std::int32_t id = v.toInt();
        // toInt gives 0 for an empty or non-numeric text, so a block without a usable Id is
        // dropped here.
        if (id <= 0)
            continue;
        // The loop doesn't stop at the first match, so entries sharing an Id all receive the data;
        // a later block for the same Id overwrites an earlier one.
        for (TRekPojazdSENT &p : Lista) {
            if (p.Id != id)
                continue;
            ObslXML::WartoscZListy(blok, "IDBIZ", v);
            p.IdBiznesowy = velmo::fromCp1250(v).left(15);
            ObslXML::WartoscZListy(blok, "MAIL", v);
            p.Mail = velmo::fromCp1250(v).left(64);
            ObslXML::WartoscZListy(blok, "POWIAD", v);
            p.Powiadomienia = velmo::fromCp1250(v).left(255);
            ObslXML::WartoscZListy(blok, "DOD", v);
            p.Od = sentData(Robocze::TekstXMLNaDataCzas(v));
            ObslXML::WartoscZListy(blok, "DDO", v);
            p.Do = sentData(Robocze::TekstXMLNaDataCzas(v));
        }
    }
    Sortuj(0);
}

// An out-of-range column is clamped rather than refused: -1 sorts by column 0 and 9 by column 5.
// The stable sort leaves rows with equal key and name in their previous order.
void TSENT_PanelDefLogika::Sortuj(int kolumna)
{
    KolumnaSortu = std::clamp(kolumna, 0, kKolumny - 1);
    const int k = KolumnaSortu;
    const auto tekst = [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive);
    };
    std::stable_sort(Lista.begin(), Lista.end(),
                     [&](const TRekPojazdSENT &a, const TRekPojazdSENT &b) {
                         int c = 0;
                         switch (k) {
                         case 1:
                             c = tekst(a.Rejestracja, b.Rejestracja);
                             break;
                         case 2:
                             // Compared as numbers, so 9 comes before 10; the cell's text would
                             // order them the other way round.
                             c = a.IdTechniczny < b.IdTechniczny   ? -1
                                 : a.IdTechniczny > b.IdTechniczny ? 1
                                                                   : 0;
                             break;
                         case 3:
                             c = tekst(a.IdBiznesowy, b.IdBiznesowy);
                             break;
                         case 4: {
                             const TDateTime x = a.Od <= 1 ? kSentBrakStartu : a.Od;
                             const TDateTime y = b.Od <= 1 ? kSentBrakStartu : b.Od;
                             c = x < y ? -1 : x > y ? 1 : 0;
                             break;
                         }
                         case 5:
                             // No substitute key here, unlike the start date: an unset end is 0
                             // and sorts first.
                             c = a.Do < b.Do ? -1 : a.Do > b.Do ? 1 : 0;
                             break;
                         default:
                             break;
                         }
                         // Column 0 has no case of its own and arrives here with c still 0, which
                         // makes the name its main key as well as the tie-break.
                         if (c == 0)
                             c = tekst(a.Nazwa, b.Nazwa);
                         return c < 0;
                     });
}

QString TSENT_PanelDefLogika::TekstKomorki(const TRekPojazdSENT &p, int kolumna)
{
    switch (kolumna) {
    case 0:
        return p.Nazwa;
    case 1:
        return p.Rejestracja;
    case 2:
        return QString::number(p.IdTechniczny);
    case 3:
        return p.IdBiznesowy;
    case 4:
        return p.Od > 0 ? QString::fromLatin1(Robocze::DataCzasTekst(p.Od)) : QString();
    case 5:
        return p.Do > 0 ? QString::fromLatin1(Robocze::DataCzasTekst(p.Do)) : QString();
    default:
        return {};
    }
}

// Searches the same text the cell shows, so dates are matched in their displayed form. An empty
// search text is contained in every text and returns row 0 of a non-empty list.
int TSENT_PanelDefLogika::Wyszukaj(const QString &tekst) const
{
    const QString szukany = tekst.toUpper();
    for (int i = 0; i < int(Lista.size()); ++i)
        if (TekstKomorki(Lista[std::size_t(i)], KolumnaSortu).toUpper().contains(szukany))
            return i;
    return -1;
}

TSENT_PanelDefLogika::KolorTekstu TSENT_PanelDefLogika::Kolor(const TRekPojazdSENT &p,
                                                              TDateTime teraz)
{
    if (p.Od <= 1 && p.Do <= 1)
        return KolorTekstu::Czarny;
    // With Do = 45000 the entry stays green until just before 45000.99999, so the end day counts
    // almost whole. A start without an end falls through to grey, because the limit is then below
    // 1.
    if (teraz > p.Od && teraz < p.Do + kSentKoniecDnia)
        return KolorTekstu::Zielony;
    return KolorTekstu::Szary;
}

QStringList TSENT_PanelDefLogika::Maile() const
{
    QStringList l;
    for (const TRekPojazdSENT &p : Lista)
        l.append(p.Mail);
    return sentPosortowaneUnikalne(l);
}

QStringList TSENT_PanelDefLogika::AdresyPowiadomien() const
{
    QStringList l;
    for (const TRekPojazdSENT &p : Lista)
        l.append(RozdzielAdresy(p.Powiadomienia));
    return sentPosortowaneUnikalne(l);
}

// Reverses PolaczAdresy and also accepts hand-typed spacing: "a; b;" gives "a" and "b". The empty
// piece after the last separator is dropped, and trimming removes blanks around each address.
QStringList TSENT_PanelDefLogika::RozdzielAdresy(const QString &powiadomienia)
{
    const QByteArray linie = Robocze::RozdzielNaLinie(velmo::toCp1250(powiadomienia), ';');
    QStringList l;
    for (const QByteArray &a : linie.split('\n')) {
        const QByteArray t = a.trimmed();
        if (!t.isEmpty())
            l.append(velmo::fromCp1250(t));
    }
    return l;
}

// The separator follows the last address too: "a" and "b" become "a;b;", and no addresses give an
// empty text.
QString TSENT_PanelDefLogika::PolaczAdresy(const QStringList &adresy)
{
    QString w;
    for (const QString &a : adresy)
        w += a + QLatin1Char(';');
    return w;
}

QString TSENT_PanelDefLogika::SprawdzDialog(TDateTime od, TDateTime do_, const QString &mail)
{
    if (od > do_)
        return QStringLiteral("Błędny okres integracji");
    if (!mail.contains(QLatin1Char('@')))
        return QStringLiteral("Proszę wprowadzić właściwy adres kontaktowy");
    // Exactly 31 days passes: 45000 to 45031 is accepted, 45032 is not. An empty start (-1) with a
    // real end is caught here, as the difference is huge, while two empty dates differ by 0 and
    // pass.
    if (do_ - od > kNajdluzszyOkresDni)
        return QStringLiteral("Zbyt długi okres integracji");
    return {};
}

// The tags match those Wczytaj reads back, so a field added here needs its counterpart there.
QList<QByteArray> TSENT_PanelDefLogika::LinieZapisu(const TRekPojazdSENT &p)
{
    return {QByteArrayLiteral("<ROZKAZ>SENT_ZapiszDane</ROZKAZ>"),
            sentTag("ID", QByteArray::number(p.Id)),
            sentTag("IDBIZ", velmo::toCp1250(p.IdBiznesowy)),
            sentTag("DOD", Robocze::DataCzasTekstXML(p.Od)),
            sentTag("DDO", Robocze::DataCzasTekstXML(p.Do)),
            sentTag("MAIL", velmo::toCp1250(p.Mail)),
            sentTag("POWIAD", velmo::toCp1250(p.Powiadomienia))};
}

bool TSENT_PanelDefLogika::Zapisz(int indeks, const TRekPojazdSENT &nowe)
{
    if (indeks < 0 || indeks >= int(Lista.size()))
        return false;
    // A reference into Lista, so the list must not be reloaded or sorted before the assignment at
    // the end.
    TRekPojazdSENT &p = Lista[std::size_t(indeks)];
    // Work happens on a copy, so a refused or failed save leaves the entry untouched. Only the
    // five editable fields come from the caller; Id and names stay the entry's own.
    TRekPojazdSENT n = p;
    n.IdBiznesowy = nowe.IdBiznesowy;
    n.Mail = nowe.Mail;
    n.Powiadomienia = nowe.Powiadomienia;
    n.Od = sentData(nowe.Od);
    n.Do = sentData(nowe.Do);
    if (n.IdBiznesowy == p.IdBiznesowy && n.Od == p.Od && n.Do == p.Do && n.Mail == p.Mail
        && n.Powiadomienia == p.Powiadomienia)
        return false;
    // Checked after the comparison, so confirming an unchanged entry without an e-mail shows no
    // message.
    if (!n.Mail.contains(QLatin1Char('@'))) {
        velmo::ui().showMessage(QStringLiteral("Proszę wprowadzić właściwy adres kontaktowy"),
                                QStringLiteral("Uwaga"));
        return false;
    }
    QList<QByteArray> odp;
    const int w = Uslugi.wyslij(LinieZapisu(n), odp);
    if (w != 0) {
        velmo::ui().showMessage(QStringLiteral("Błąd zapisu: ") + QString::number(w),
                                QStringLiteral("Uwaga"));
        return false;
    }
    // Stored only after the server accepted it. The list isn't sorted again, so a changed key can
    // leave the row out of order until the next Sortuj.
    p = n;
    return true;
}
