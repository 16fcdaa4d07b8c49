#pragma once

// A small local address store written by hand into a temporary folder: two countries, two
// voivodeships, four counties and five towns with the relations the name levels read.
//   Polska: mazowieckie (piaseczyński: Konstancin-Jeziorna, Piaseczno; pruszkowski: Pruszków;
//           warszawski zachodni: Ożarów Mazowiecki), małopolskie (krakowski: Kraków); Niemcy.
#include "core/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <utility>
#include <vector>

namespace velmo::test {

class MagazynAdresowFixture
{
public:
    MagazynAdresowFixture()
    {
        folder = m_dir.path() + QStringLiteral("/");
        plik("Kraje.nrp", nrp({"Polska", "Niemcy"}));
        plik("Wojew.nrp", nrp({"mazowieckie", "małopolskie"}));
        plik("Powiat.nrp",
             nrp({"piaseczyński", "pruszkowski", "warszawski zachodni", "krakowski"}));
        plik("miasta.nrb", nazwy({"Piaseczno", "Konstancin-Jeziorna", "Pruszków",
                                  "Ożarów Mazowiecki", "Kraków"}));
        // country -> voivodeships, country -> counties, voivodeship -> counties,
        // voivodeship -> towns, county -> towns
        plik("kw.pow", pary({{1, 1}, {1, 2}}));
        plik("kp.pow", pary({{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
        plik("wp.pow", pary({{1, 1}, {1, 2}, {1, 3}, {2, 4}}));
        plik("wm.pow", pary({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}));
        plik("pm.pow", pary({{1, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}));
    }

    QString folder;

private:
    void plik(const char *nazwa, const QByteArray &dane)
    {
        QFile f(folder + QLatin1String(nazwa));
        if (f.open(QIODevice::WriteOnly))
            f.write(dane);
    }
    static void le32(QByteArray &b, std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.append(char((std::uint32_t(v) >> (8 * i)) & 0xFF));
    }
    static QByteArray nrp(std::initializer_list<const char *> l)
    {
        QByteArray b;
        int i = 0;
        for (const char *n : l)
            b.append(QByteArray::number(++i) + ';' + toCp1250(QString::fromUtf8(n)) + ";\r\n");
        return b;
    }
    // name records: 4 bytes, a length byte and the name in a 68-byte field
    static QByteArray nazwy(std::initializer_list<const char *> l)
    {
        QByteArray b;
        for (const char *n : l) {
            le32(b, 0);
            const QByteArray t = toCp1250(QString::fromUtf8(n));
            b.append(char(t.size()));
            b.append(t);
            b.append(QByteArray(68 - 1 - t.size(), ' '));
        }
        return b;
    }
    static QByteArray pary(const std::vector<std::pair<int, int>> &p)
    {
        QByteArray b;
        for (auto [a, c] : p) {
            le32(b, a);
            le32(b, c);
        }
        return b;
    }

    QTemporaryDir m_dir;
};

} // namespace velmo::test
