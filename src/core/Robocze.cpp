#include "core/Robocze.h"

TORobocze *ORobocze = nullptr;

TORobocze::TORobocze(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TORobocze"));
    ORobocze = this;
}

TORobocze::~TORobocze()
{
    if (ORobocze == this)
        ORobocze = nullptr;
}

void TORobocze::creationHandler()
{
    // The name tables are built on first use, so a worker thread that formats a date before this
    // module exists still gets them.
    Robocze::NazwaMiesiaca(1);
    Robocze::NazwaDnia(1);
    Robocze::NazwaDniaKrotka(1);
}
