#pragma once
// Headings a new user looks for first, under their official codes: a word
// of the long title in Spanish and in Basque as the choosers list it, and
// the two marks of the activity chooser's line (modules, simplified VAT).
// The choosers' tests find each in its list; the print tests print a
// declaration with each.

#include <cstdint>

namespace epigrafes_usuario {

struct EpigrafeBuscado {
    int32_t codigo;
    const char *titulo, *tituloEus;
    bool modulos, simplificado;
};

inline constexpr EpigrafeBuscado kEpigrafesBuscados[] = {
    // section 1: business activities
    {165940, "libros", "liburu", true, false},                         // a bookshop, 659.4
    {167320, "bares", "taberna", true, true},                          // a bar, 673.2
    {167140, "de dos tenedores", "bi sardexka", true, true},           // a restaurant, 671.4 (under 671, restaurants)
    {169120, "reparación de vehículos", "konponketa", true, true},     // a car-repair workshop, 691.2
    {172120, "autotaxis", "auto-taxi", true, true},                    // a taxi, 721.2
    {186110, "alquiler de viviendas", "etxebizitzen", false, false},   // letting dwellings, 861.1
    {197210, "peluquería", "ileapaindegi", true, true},                // a hairdresser, 972.1
    {150110, "construcción completa", "eraikuntza", false, false},     // a building firm, 501.1
    {150410, "instalaciones eléctricas", "elektrikoak", true, true},   // an electrician, 504.1
    {184390, "servicios técnicos", "zerbitzu tekniko", false, false},  // other technical services, 843.9
    {184990, "servicios independientes", "zerbitzu independente", false, false},  // other services, 849.9
    {165510, "combustibles", "erregai", false, false},                            // retail of fuels, 655.1
    {193120, "educación primaria", "lehen hezkuntza", false, false},              // a primary school, 931.2
    {175120, "custodia de vehículos", "lurpeko aparkaleku", false, false},        // an underground car park, 751.2
    // section 2: professional activities
    {273100, "abogados", "abokatuak", false, false},                               // 731
    {283100, "medicina general", "medikuntza", false, false},                      // 831
    {283200, "médicos especialistas", "espezialistak", false, false},              // 832
    {283600, "ayudantes técnicos sanitarios", "fisioterapeutak", false, false},    // 836
    {276300, "programadores", "programatzaileak", false, false},                   // 763
    {274100, "economistas", "ekonomialariak", false, false},                       // 741
    {221100, "ingenieros aeronáuticos", "aeronautika-ingeniariak", false, false},  // 211
    {269900, "transporte", "garraio", false, false},                               // 699
    // section 3: artistic activities
    {303200, "instrumentos musicales", "musika-tresnen", false, false},  // 032
    {303300, "cantantes", "abeslariak", false, false},                   // 033
    {301300, "actores", "aktoreak", false, false},                       // 013
    {304100, "fútbol", "futbol", false, false},                          // 041
};

}  // namespace epigrafes_usuario
