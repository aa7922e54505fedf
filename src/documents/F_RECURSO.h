#pragma once
// The main screen of an appeal for reconsideration.

#include "documents/PantallaPrincipal.h"

namespace documents {

class F_RECURSO : public PantallaPrincipal {
    Q_OBJECT
public:
    explicit F_RECURSO(QWidget *parent = nullptr) : PantallaPrincipal(QStringLiteral("RECURSO"), parent) {}
};

}  // namespace documents
