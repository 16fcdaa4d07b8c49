#include "core/PlikIni.h"

#include "core/Cp1250.h"
#include "core/TextLines.h"

namespace velmo {

bool TPlikIni::Czytaj(const QString &plik)
{
    m_sekcje.clear();
    QStringList linie;
    if (!czytajLinieCp1250(plik, linie))
        return false;
    czytajLinie(linie);
    return true;
}

void TPlikIni::UstawTekst(const QString &tekst)
{
    UstawTekstCp1250(toCp1250(tekst));
}

void TPlikIni::UstawTekstCp1250(const QByteArray &bajty)
{
    QStringList linie;
    for (const QByteArray &l : splitLines(bajty))
        linie << fromCp1250(l);
    czytajLinie(linie);
}

QString TPlikIni::Tekst() const
{
    return fromCp1250(TekstCp1250());
}

QByteArray TPlikIni::TekstCp1250() const
{
    QList<QByteArray> l;
    for (const QString &s : linie())
        l << toCp1250(s);
    return joinLinesCrLf(l);
}

void TPlikIni::czytajLinie(const QStringList &linie)
{
    m_sekcje.clear();
    Sekcja *biezaca = nullptr;
    for (const QString &surowa : linie) {
        const QString l = surowa.trimmed();
        if (l.isEmpty() || l.startsWith(u';'))
            continue;
        if (l.startsWith(u'[') && l.endsWith(u']')) {
            const QString nazwa = l.mid(1, l.size() - 2).trimmed();
            biezaca = nullptr;
            for (Sekcja &s : m_sekcje)
                if (s.nazwa.compare(nazwa, Qt::CaseInsensitive) == 0)
                    biezaca = &s;
            if (!biezaca) {
                m_sekcje.push_back({nazwa, {}});
                biezaca = &m_sekcje.back();
            }
            continue;
        }
        const qsizetype rowna = l.indexOf(u'=');
        if (!biezaca || rowna <= 0)
            continue;
        const QString klucz = l.left(rowna).trimmed();
        const QString wartosc = l.mid(rowna + 1).trimmed();
        bool jest = false;
        for (auto &w : biezaca->wpisy)
            if (w.first.compare(klucz, Qt::CaseInsensitive) == 0) {
                jest = true; // the first of twin keys counts, as a reader finds it first
                break;
            }
        if (!jest)
            biezaca->wpisy.emplace_back(klucz, wartosc);
    }
}

QStringList TPlikIni::linie() const
{
    QStringList linie;
    for (const Sekcja &s : m_sekcje) {
        linie << u'[' + s.nazwa + u']';
        for (const auto &w : s.wpisy)
            linie << w.first + u'=' + w.second;
        linie << QString();
    }
    return linie;
}

bool TPlikIni::Zapisz(const QString &plik) const
{
    return zapiszLinieCp1250(plik, linie());
}

const QString *TPlikIni::znajdz(const QString &sekcja, const QString &klucz) const
{
    for (const Sekcja &s : m_sekcje) {
        if (s.nazwa.compare(sekcja, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto &w : s.wpisy)
            if (w.first.compare(klucz, Qt::CaseInsensitive) == 0)
                return &w.second;
    }
    return nullptr;
}

QString TPlikIni::CzytajTekst(const QString &sekcja, const QString &klucz,
                              const QString &domyslny) const
{
    const QString *w = znajdz(sekcja, klucz);
    return w ? *w : domyslny;
}

int TPlikIni::CzytajLiczbe(const QString &sekcja, const QString &klucz, int domyslny) const
{
    const QString *w = znajdz(sekcja, klucz);
    if (!w)
        return domyslny;
    bool ok = false;
    const int v = w->toInt(&ok);
    return ok ? v : domyslny;
}

double TPlikIni::CzytajFloat(const QString &sekcja, const QString &klucz, double domyslny) const
{
    const QString *w = znajdz(sekcja, klucz);
    if (!w)
        return domyslny;
    bool ok = false;
    const double v = w->toDouble(&ok); // QString::toDouble always reads '.'
    return ok ? v : domyslny;
}

void TPlikIni::PiszTekst(const QString &sekcja, const QString &klucz, const QString &wartosc)
{
    Sekcja *s = nullptr;
    for (Sekcja &k : m_sekcje)
        if (k.nazwa.compare(sekcja, Qt::CaseInsensitive) == 0)
            s = &k;
    if (!s) {
        m_sekcje.push_back({sekcja, {}});
        s = &m_sekcje.back();
    }
    for (auto &w : s->wpisy)
        if (w.first.compare(klucz, Qt::CaseInsensitive) == 0) {
            w.second = wartosc;
            return;
        }
    s->wpisy.emplace_back(klucz, wartosc);
}

void TPlikIni::PiszLiczbe(const QString &sekcja, const QString &klucz, int wartosc)
{
    PiszTekst(sekcja, klucz, QString::number(wartosc));
}

void TPlikIni::PiszFloat(const QString &sekcja, const QString &klucz, double wartosc)
{
    PiszTekst(sekcja, klucz, QString::number(wartosc, 'g', 7));
}

QStringList TPlikIni::Sekcje() const
{
    QStringList r;
    for (const Sekcja &s : m_sekcje)
        r << s.nazwa;
    return r;
}

} // namespace velmo
