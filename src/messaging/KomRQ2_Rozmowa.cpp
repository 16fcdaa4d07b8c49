#include "messaging/KomRQ2_Rozmowa.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"

#include <algorithm>

namespace KomRQ2 {

namespace {

constexpr QByteArrayView kTrasa = "<TRASA>";
constexpr QByteArrayView kTrasaKoniec = "</TRASA>";
constexpr QByteArrayView kTch = "<TCH>";
constexpr QByteArrayView kTchKoniec = "</TCH>";

bool koniecLinii(QChar c)
{
    return c == u'\r' || c == u'|';
}

} // namespace

TTekstDoLinii PrzygotujTekst(const QString &tr)
{
    TTekstDoLinii out;
    QByteArray t = velmo::toCp1250(tr);
    // the first route block: its points stay on one line
    const qsizetype trasa = t.indexOf(kTrasa);
    const qsizetype trasaKoniec = t.indexOf(kTrasaKoniec);
    if (trasa >= 0 && trasaKoniec > trasa) {
        for (qsizetype i = trasa; i < trasaKoniec; ++i)
            if (t[i] == '\r' || t[i] == '|')
                t[i] = ' ';
    }
    // the driver's status block is for the icon column only, and so is the separator behind it
    const qsizetype tch = t.indexOf(kTch);
    const qsizetype tchKoniec = t.indexOf(kTchKoniec);
    if (tch >= 0 && tchKoniec > tch)
        t.remove(tch, std::min(t.size(), tchKoniec + kTchKoniec.size() + 1) - tch);
    qsizetype start = 0, dlugosc = 0;
    while (ObslXML::ZnajdzElement(t, "ZALWYS", start, dlugosc)) {
        t.remove(start - 1, dlugosc);
        ++out.LiczbaZalacznikow;
    }
    out.Tekst = velmo::fromCp1250(t);
    return out;
}

QStringList PodzielNaLinie(QStringView tekst, int szerokosc, const TMiara &miara)
{
    QStringList linie;
    QString linia, slowo;
    // The line's width as the sum of its measured pieces (words and blanks), each piece measured
    // once; -1 while the line holds characters not measured yet (its first word). The sum
    // decides every case but those within a few pixels of the limit, which are measured whole.
    int znana = -1, kawalki = 0, spacja = -1;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst[i];
        if (c == u'\n')
            continue;
        if (koniecLinii(c)) {
            linie.append(linia);
            linia.clear();
            znana = -1;
            kawalki = 0;
            continue;
        }
        linia.append(c);
        if (c != u' ')
            continue;
        if (spacja < 0)
            spacja = miara(u" ");
        if (znana < 0) {
            znana = miara(linia);
            kawalki = 1;
        } else {
            znana += spacja;
            ++kawalki;
        }
        slowo.clear();
        for (qsizetype j = i + 1; j < n && tekst[j] != u' '; ++j)
            if (tekst[j] != u'\r' && tekst[j] != u'\n' && tekst[j] != u'|')
                slowo.append(tekst[j]);
        const int wSlowa = slowo.isEmpty() ? 0 : miara(slowo);
        const int suma = znana + wSlowa;
        // each measured piece is rounded to a whole pixel on its own (at most half a pixel off)
        // and the pieces meet at blanks, where fonts hardly kern: half a pixel a piece and two
        // pixels more cover what the sum can differ from the whole
        const int luz = 2 + (kawalki + 1) / 2;
        bool lamanie;
        if (suma > szerokosc + luz)
            lamanie = true;
        else if (suma < szerokosc - luz)
            lamanie = false;
        else
            lamanie = miara(QString(linia + slowo)) > szerokosc;
        if (lamanie) {
            linie.append(linia);
            linia.clear();
            // the next line begins with that word, measured already
            znana = wSlowa;
            kawalki = 1;
        } else {
            znana = suma;
            ++kawalki;
        }
    }
    if (!linia.isEmpty())
        linie.append(linia);
    return linie;
}

QString Naglowek(TDateTime czas)
{
    return QLatin1Char('[') + QString::fromLatin1(Robocze::DataCzasTekst(czas)) + QLatin1Char(']');
}

TLinieKomunikatu FormatujLinie(const QString &tr, std::int32_t id, int szerokoscKolumny,
                               const TMiara &miara)
{
    TLinieKomunikatu out;
    TTekstDoLinii t = PrzygotujTekst(tr);
    out.LiczbaZalacznikow = t.LiczbaZalacznikow;
    out.Linie = PodzielNaLinie(t.Tekst, szerokoscKolumny - kMarginesLinii, miara);
    if (id <= 0) {
        out.Nadawca = QStringLiteral("Operator");
        if (!out.Linie.isEmpty()) {
            const qsizetype hash = out.Linie.front().indexOf(u'#');
            if (hash >= 0) {
                out.Nadawca = out.Linie.front().mid(hash + 1);
                out.Linie.front().truncate(hash);
            }
        }
    } else {
        out.Nadawca = QStringLiteral("Kierowca");
    }
    return out;
}

void UstawKolory(std::int32_t id, std::int32_t ws, TWyglad &w)
{
    if (id <= 0) {
        w.KolorNadawcy = QColor(19, 172, 93);
        w.KolorTekstu = ws == 0   ? QColor(128, 128, 128)
                        : ws == 1 ? QColor(Qt::black)
                                  : QColor(128, 0, 0);
        w.Tlo = QColor(Qt::white);
    } else {
        w.KolorNadawcy = QColor(252, 77, 77);
        w.KolorTekstu = QColor(Qt::black);
        w.Tlo = QColor(255, 251, 240);
    }
}

TWyglad Formatuj(const TRekBXML_KomRQ1 &k, int szerokoscKolumny, const TMiara &miara)
{
    TWyglad w;
    TLinieKomunikatu l = FormatujLinie(k.TR, k.ID, szerokoscKolumny, miara);
    w.Naglowek = Naglowek(k.DT);
    w.Nadawca = std::move(l.Nadawca);
    w.Linie = std::move(l.Linie);
    w.LiczbaZalacznikow = l.LiczbaZalacznikow;
    UstawKolory(k.ID, k.WS, w);
    return w;
}

void TUkladRozmowy::UstawMiare(TMiara miara)
{
    m_miara = std::move(miara);
    Wyczysc();
}

void TUkladRozmowy::Wyczysc()
{
    m_szerokosci.clear();
}

TUkladRozmowy::TSzerokosc &TUkladRozmowy::szerokosc(int w)
{
    auto it = std::find_if(m_szerokosci.begin(), m_szerokosci.end(),
                           [w](const auto &s) { return s->Szerokosc == w; });
    if (it == m_szerokosci.begin() && it != m_szerokosci.end())
        return **it;
    std::unique_ptr<TSzerokosc> s;
    if (it != m_szerokosci.end()) {
        s = std::move(*it);
        m_szerokosci.erase(it);
    } else {
        s = std::make_unique<TSzerokosc>();
        s->Szerokosc = w;
        if (int(m_szerokosci.size()) >= kSzerokosci)
            m_szerokosci.pop_back();
    }
    m_szerokosci.insert(m_szerokosci.begin(), std::move(s));
    return *m_szerokosci.front();
}

const TLinieKomunikatu &TUkladRozmowy::Linie(const TRekBXML_KomRQ1 &k, int szerokoscKolumny)
{
    TSzerokosc &s = szerokosc(szerokoscKolumny);
    TWpis &wpis = s.Wpisy[&k];
    const bool doTerminala = k.ID <= 0;
    if (!wpis.Gotowy || wpis.DoTerminala != doTerminala || wpis.TR != k.TR) {
        wpis.Gotowy = true;
        wpis.TR = k.TR;
        wpis.DoTerminala = doTerminala;
        wpis.Linie = FormatujLinie(k.TR, k.ID, szerokoscKolumny, m_miara);
        ++m_formatowania;
    }
    return wpis.Linie;
}

TWyglad TUkladRozmowy::Wyglad(const TRekBXML_KomRQ1 &k, int szerokoscKolumny)
{
    TWyglad w;
    const TLinieKomunikatu &l = Linie(k, szerokoscKolumny);
    w.Naglowek = Naglowek(k.DT);
    w.Nadawca = l.Nadawca;
    w.Linie = l.Linie;
    w.LiczbaZalacznikow = l.LiczbaZalacznikow;
    UstawKolory(k.ID, k.WS, w);
    return w;
}

} // namespace KomRQ2
