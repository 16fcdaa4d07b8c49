#pragma once
// The Polish locale for Qt and, where the system has it, for the C library, for the life of the
// object: a number formatter that asked either would write a ','.
#include <QLocale>

#include <clocale>
#include <string>

namespace velmo::test {

class PolishLocale
{
public:
    PolishLocale()
        : m_qt(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        m_c = std::setlocale(LC_NUMERIC, nullptr);
        for (const char *name : {"pl_PL.UTF-8", "pl_PL.utf8", "pl_PL"})
            if (std::setlocale(LC_NUMERIC, name))
                break;
    }
    ~PolishLocale()
    {
        QLocale::setDefault(m_qt);
        std::setlocale(LC_NUMERIC, m_c.c_str());
    }
    PolishLocale(const PolishLocale &) = delete;
    PolishLocale &operator=(const PolishLocale &) = delete;

private:
    QLocale m_qt;
    std::string m_c;
};

} // namespace velmo::test
