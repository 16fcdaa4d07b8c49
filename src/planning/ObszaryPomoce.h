#pragma once

#include "core/RoboczeGeometria.h"

#include <QObject>

#include <cstdint>
#include <memory>

class TOObsl_Obszary;
class TOBXML_Obszary;

// The prepared areas the route plan editor asks for the centres of its checkpoints' areas,
// looked up by server id.
class TOObszaryPomoce : public QObject
{
    Q_OBJECT
public:
    // `tabela` nullptr: the shared area table of the global state.
    explicit TOObszaryPomoce(QObject *parent = nullptr,
                             std::shared_ptr<TOBXML_Obszary> tabela = nullptr);
    ~TOObszaryPomoce() override;

    // Rebuilds the prepared areas when the area table changed since the last load.
    void WczytajObszary();
    // The bounding box of the area of that server id, in degrees; false when none has it.
    bool ProstokatObszaru(std::int32_t idSerwera, double &x1, double &y1, double &x2,
                          double &y2) const;
    // The smallest and largest vertex coordinates of its polygon, in millionths of a degree;
    // false when no area has that server id.
    bool ZakresWierzcholkow(std::int32_t idSerwera, velmo::MicroPoint &min,
                            velmo::MicroPoint &max) const;

private:
    std::unique_ptr<TOObsl_Obszary> m_obszary;
};
