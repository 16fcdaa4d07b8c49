#pragma once

// The utilities unit: its data module and every routine group of it. Include the topic header
// where only one group is needed.
#include "core/ListaIndeks.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczePaczka.h"
#include "core/RoboczePliki.h"
#include "core/RoboczeTeksty.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/StartupSequence.h"

#include <QObject>

// The utilities data module, tenth of the start-up list. Its routines need no instance: the
// month and day names are built in, every text is formatted explicitly (no platform date or
// number format is set or read) and the outline of Poland is a constant.
class TORobocze : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TORobocze(QObject *parent = nullptr);
    ~TORobocze() override;

    // DataModuleCreate
    void creationHandler() override;
};

extern TORobocze *ORobocze;
