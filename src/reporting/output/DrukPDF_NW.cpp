/*
 * Selects the shared writer's second variant by passing true to its constructor, and resolves the
 * print file's path.
 */
#include "reporting/output/DrukPDF_NW.h"

#include "platform/ProgramFolder.h"

TODrukPDF_NW::TODrukPDF_NW(QObject *parent)
    : TDrukPDFRdzen(true, parent)
{
    setObjectName(QStringLiteral("TODrukPDF_NW"));
}

TODrukPDF_NW::~TODrukPDF_NW() = default;

QString TODrukPDF_NW::PlikWydruku()
{
    return velmo::programPath(QStringLiteral("wydruk.pdf"));
}
