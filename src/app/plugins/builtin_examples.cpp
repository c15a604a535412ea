/*
 * Holds the text of the example extensions as raw string literals and hands them out as pairs of
 * file name and text. A manifest names the script of its command, describes the parameters that
 * `run` reads from `p`, and lists the translations of the French texts shown by both the manifest
 * and the script. The scripts work on the project through `commande` and report through `notify`.
 * Nothing here parses or runs these texts, so a name that differs between manifest, script and
 * file list still compiles and shows only when the extension is used.
 */
#include "app/plugins/builtin_examples.h"

namespace vq {

namespace builtin_examples_detail {

// Each parameter id is a field the script reads from `p`, such as `p.ecart`, so an id is renamed
// in both texts or in neither. The keys under "translations" repeat the French wording exactly,
// accents and punctuation included, and one of them, "{} étagères murales ajoutées", occurs only
// in the script. Rewording a French text therefore means changing its key in all five languages
// too. The texts hold accents and symbols and are ordinary narrow literals, so they are valid
// UTF-8 JSON only if the compiler encodes such literals as UTF-8.
constexpr const char* shelves_manifest = R"JSON({
  "id": "etageres-murales",
  "name": "Étagères murales en série",
  "version": "1.1",
  "author": "Corvalinde",
  "description": "Crée une série d'étagères murales régulièrement espacées, plaquées contre le mur du fond.",
  "commands": [
    {
      "id": "creer",
      "label": "Étagères en série",
      "icon": "☰",
      "tooltip": "Ajoute plusieurs étagères murales espacées régulièrement",
      "script": "etageres.lua",
      "function": "run",
      "params": [
        {"id": "nombre", "label": "Nombre d'étagères", "type": "integer", "default": 4, "min": 1, "max": 20},
        {"id": "longueur", "label": "Longueur", "type": "number", "default": 800, "min": 100, "max": 3000, "unit": "mm"},
        {"id": "profondeur", "label": "Profondeur", "type": "number", "default": 250, "min": 80, "max": 600, "unit": "mm"},
        {"id": "hauteur", "label": "Hauteur de la première", "type": "number", "default": 1300, "min": 0, "max": 2500, "unit": "mm"},
        {"id": "ecart", "label": "Écart vertical", "type": "number", "default": 320, "min": 120, "max": 1000, "unit": "mm"},
        {"id": "x", "label": "Position depuis la gauche", "type": "number", "default": 200, "min": 0, "max": 20000, "unit": "mm"}
      ]
    }
  ],
  "translations": {
    "en": {
      "Étagères murales en série": "Wall shelf series",
      "Crée une série d'étagères murales régulièrement espacées, plaquées contre le mur du fond.": "Creates a series of evenly spaced wall shelves against the back wall.",
      "Étagères en série": "Shelf series",
      "Ajoute plusieurs étagères murales espacées régulièrement": "Adds several evenly spaced wall shelves",
      "Nombre d'étagères": "Number of shelves",
      "Longueur": "Length",
      "Profondeur": "Depth",
      "Hauteur de la première": "Height of the first one",
      "Écart vertical": "Vertical spacing",
      "Position depuis la gauche": "Position from the left",
      "{} étagères murales ajoutées": "{} wall shelves added"
    },
    "es": {
      "Étagères murales en série": "Serie de estantes de pared",
      "Crée une série d'étagères murales régulièrement espacées, plaquées contre le mur du fond.": "Crea una serie de estantes de pared espaciados regularmente, contra la pared del fondo.",
      "Étagères en série": "Estantes en serie",
      "Ajoute plusieurs étagères murales espacées régulièrement": "Añade varios estantes de pared espaciados regularmente",
      "Nombre d'étagères": "Número de estantes",
      "Longueur": "Longitud",
      "Profondeur": "Profundidad",
      "Hauteur de la première": "Altura del primero",
      "Écart vertical": "Separación vertical",
      "Position depuis la gauche": "Posición desde la izquierda",
      "{} étagères murales ajoutées": "{} estantes de pared añadidos"
    },
    "de": {
      "Étagères murales en série": "Wandregal-Serie",
      "Crée une série d'étagères murales régulièrement espacées, plaquées contre le mur du fond.": "Erstellt eine Reihe gleichmäßig verteilter Wandregale an der Rückwand.",
      "Étagères en série": "Regalserie",
      "Ajoute plusieurs étagères murales espacées régulièrement": "Fügt mehrere gleichmäßig verteilte Wandregale hinzu",
      "Nombre d'étagères": "Anzahl der Regalböden",
      "Longueur": "Länge",
      "Profondeur": "Tiefe",
      "Hauteur de la première": "Höhe des ersten",
      "Écart vertical": "Vertikaler Abstand",
      "Position depuis la gauche": "Position von links",
      "{} étagères murales ajoutées": "{} Wandregale hinzugefügt"
    },
    "it": {
      "Étagères murales en série": "Serie di mensole a muro",
      "Crée une série d'étagères murales régulièrement espacées, plaquées contre le mur du fond.": "Crea una serie di mensole a muro equidistanti, addossate alla parete di fondo.",
      "Étagères en série": "Mensole in serie",
      "Ajoute plusieurs étagères murales espacées régulièrement": "Aggiunge più mensole a muro equidistanti",
      "Nombre d'étagères": "Numero di mensole",
      "Longueur": "Lunghezza",
      "Profondeur": "Profondità",
      "Hauteur de la première": "Altezza della prima",
      "Écart vertical": "Distanza verticale",
      "Position depuis la gauche": "Posizione da sinistra",
      "{} étagères murales ajoutées": "{} mensole a muro aggiunte"
    },
    "pt": {
      "Étagères murales en série": "Série de prateleiras de parede",
      "Crée une série d'étagères murales régulièrement espacées, plaquées contre le mur du fond.": "Cria uma série de prateleiras de parede espaçadas regularmente, encostadas à parede do fundo.",
      "Étagères en série": "Prateleiras em série",
      "Ajoute plusieurs étagères murales espacées régulièrement": "Adiciona várias prateleiras de parede espaçadas regularmente",
      "Nombre d'étagères": "Número de prateleiras",
      "Longueur": "Comprimento",
      "Profondeur": "Profundidade",
      "Hauteur de la première": "Altura da primeira",
      "Écart vertical": "Espaçamento vertical",
      "Position depuis la gauche": "Posição a partir da esquerda",
      "{} étagères murales ajoutées": "{} prateleiras de parede adicionadas"
    }
  }
})JSON";

// A Lua `for` includes its upper bound, hence `p.nombre - 1`: with the defaults, i runs from 0 to
// 3 and the heights are 1300, 1620, 1940 and 2260. Only the height and the name change from one
// shelf to the next; names count from 1 while i counts from 0. The factor 1.0 makes the height a
// float even where both parameters arrive as Lua integers. The final message gives the number
// asked for, not a count taken from the answers of `commande`. The French comment at the top
// belongs to the script text and travels with it.
constexpr const char* shelves_script = R"LUA(-- Étagères murales en série : des panneaux horizontaux, un tous les
-- « ecart » millimètres à partir de « hauteur », plaqués contre le mur du fond.
function run(p)
  for i = 0, p.nombre - 1 do
    local hauteur = 1.0 * (p.hauteur + i * p.ecart)
    commande("add_simple_panel", {
      name = "Étagère murale " .. (i + 1),
      length = p.longueur,
      width = p.profondeur,
      orientation = "horizontal_x",
      x = p.x,
      y = hauteur,
      z = 0,
    })
  end
  notify(tf("{} étagères murales ajoutées", {p.nombre}))
end
)LUA";

// The named delimiter JSON is needed here: the wall label ends in a parenthesis followed by a
// quote, which would close a raw string without a delimiter. The choices "portes" and "tiroirs"
// are at once the values of the parameter, the words shown and translation keys; the script
// compares `p.facade` with the French word, so translating the choices themselves would break that
// test. The wall number starts at 0. The command's name and label are the same text and share one
// translation entry. No "function" is given, unlike in the shelves manifest, though the script's
// entry point is also called `run`.
constexpr const char* row_manifest = R"JSON({
  "id": "rangee-meubles-bas",
  "name": "Rangée de meubles bas",
  "version": "1.1",
  "author": "Corvalinde",
  "description": "Crée une rangée de meubles bas identiques le long d'un mur de la pièce, puis leur plan de travail.",
  "commands": [
    {
      "id": "creer",
      "label": "Rangée de meubles bas",
      "icon": "🗄",
      "tooltip": "Plusieurs meubles bas côte à côte contre un mur, avec plan de travail",
      "script": "rangee.lua",
      "params": [
        {"id": "nombre", "label": "Nombre de meubles", "type": "integer", "default": 3, "min": 1, "max": 12},
        {"id": "largeur", "label": "Largeur de chaque meuble", "type": "number", "default": 600, "min": 150, "max": 1200, "unit": "mm"},
        {"id": "facade", "label": "Façades", "type": "choice", "default": "portes", "choices": ["portes", "tiroirs"]},
        {"id": "mur", "label": "Mur (0 = premier mur du contour)", "type": "integer", "default": 0, "min": 0, "max": 30},
        {"id": "plan", "label": "Ajouter le plan de travail", "type": "bool", "default": true}
      ]
    }
  ],
  "translations": {
    "en": {
      "Rangée de meubles bas": "Row of base cabinets",
      "Crée une rangée de meubles bas identiques le long d'un mur de la pièce, puis leur plan de travail.": "Creates a row of identical base cabinets along a wall of the room, then their worktop.",
      "Plusieurs meubles bas côte à côte contre un mur, avec plan de travail": "Several base cabinets side by side against a wall, with worktop",
      "Nombre de meubles": "Number of cabinets",
      "Largeur de chaque meuble": "Width of each cabinet",
      "Façades": "Fronts",
      "portes": "doors",
      "tiroirs": "drawers",
      "Mur (0 = premier mur du contour)": "Wall (0 = first wall of the outline)",
      "Ajouter le plan de travail": "Add the worktop",
      "Pas de pièce : les meubles restent côte à côte.": "No room: the cabinets stay side by side.",
      "{} meubles bas de {} mm ajoutés": "{} base cabinets of {} mm added"
    },
    "es": {
      "Rangée de meubles bas": "Fila de muebles bajos",
      "Crée une rangée de meubles bas identiques le long d'un mur de la pièce, puis leur plan de travail.": "Crea una fila de muebles bajos idénticos a lo largo de una pared de la habitación y su encimera.",
      "Plusieurs meubles bas côte à côte contre un mur, avec plan de travail": "Varios muebles bajos uno al lado del otro contra una pared, con encimera",
      "Nombre de meubles": "Número de muebles",
      "Largeur de chaque meuble": "Anchura de cada mueble",
      "Façades": "Frentes",
      "portes": "puertas",
      "tiroirs": "cajones",
      "Mur (0 = premier mur du contour)": "Pared (0 = primera pared del contorno)",
      "Ajouter le plan de travail": "Añadir la encimera",
      "Pas de pièce : les meubles restent côte à côte.": "Sin estancia: los muebles quedan uno al lado del otro.",
      "{} meubles bas de {} mm ajoutés": "{} muebles bajos de {} mm añadidos"
    },
    "de": {
      "Rangée de meubles bas": "Reihe von Unterschränken",
      "Crée une rangée de meubles bas identiques le long d'un mur de la pièce, puis leur plan de travail.": "Erstellt eine Reihe gleicher Unterschränke entlang einer Wand des Raums und danach ihre Arbeitsplatte.",
      "Plusieurs meubles bas côte à côte contre un mur, avec plan de travail": "Mehrere Unterschränke nebeneinander an einer Wand, mit Arbeitsplatte",
      "Nombre de meubles": "Anzahl der Schränke",
      "Largeur de chaque meuble": "Breite jedes Schranks",
      "Façades": "Fronten",
      "portes": "Türen",
      "tiroirs": "Schubladen",
      "Mur (0 = premier mur du contour)": "Wand (0 = erste Wand des Umrisses)",
      "Ajouter le plan de travail": "Arbeitsplatte hinzufügen",
      "Pas de pièce : les meubles restent côte à côte.": "Kein Raum: Die Schränke bleiben nebeneinander.",
      "{} meubles bas de {} mm ajoutés": "{} Unterschränke mit {} mm hinzugefügt"
    },
    "it": {
      "Rangée de meubles bas": "Fila di basi",
      "Crée une rangée de meubles bas identiques le long d'un mur de la pièce, puis leur plan de travail.": "Crea una fila di basi identiche lungo una parete della stanza, poi il loro piano di lavoro.",
      "Plusieurs meubles bas côte à côte contre un mur, avec plan de travail": "Più basi affiancate contro una parete, con piano di lavoro",
      "Nombre de meubles": "Numero di mobili",
      "Largeur de chaque meuble": "Larghezza di ogni mobile",
      "Façades": "Frontali",
      "portes": "ante",
      "tiroirs": "cassetti",
      "Mur (0 = premier mur du contour)": "Parete (0 = prima parete del contorno)",
      "Ajouter le plan de travail": "Aggiungi il piano di lavoro",
      "Pas de pièce : les meubles restent côte à côte.": "Nessuna stanza: i mobili restano affiancati.",
      "{} meubles bas de {} mm ajoutés": "{} mobili base da {} mm aggiunti"
    },
    "pt": {
      "Rangée de meubles bas": "Fila de móveis baixos",
      "Crée une rangée de meubles bas identiques le long d'un mur de la pièce, puis leur plan de travail.": "Cria uma fila de móveis baixos idênticos ao longo de uma parede da divisão e depois a bancada.",
      "Plusieurs meubles bas côte à côte contre un mur, avec plan de travail": "Vários móveis baixos lado a lado contra uma parede, com bancada",
      "Nombre de meubles": "Número de móveis",
      "Largeur de chaque meuble": "Largura de cada móvel",
      "Façades": "Frentes",
      "portes": "portas",
      "tiroirs": "gavetas",
      "Mur (0 = premier mur du contour)": "Parede (0 = primeira parede do contorno)",
      "Ajouter le plan de travail": "Adicionar a bancada",
      "Pas de pièce : les meubles restent côte à côte.": "Sem divisão: os móveis ficam lado a lado.",
      "{} meubles bas de {} mm ajoutés": "{} móveis baixos de {} mm adicionados"
    }
  }
})JSON";

// The order of the steps matters: the cabinets are created first, because `place_in_room` needs
// their ids, and the worktop comes last, once they stand in their final place. The ids are kept in
// order of creation, so the defaults give three ids, for "Meuble bas 1" to "Meuble bas 3". An
// answer without `created` would raise a Lua error in the loop, before any placing. Without a room
// `p.mur` goes unused and a line is logged instead, but the worktop is still generated if `p.plan`
// is true. A façade other than "tiroirs" gets the template with doors.
constexpr const char* row_script = R"LUA(-- Rangée de meubles bas : les meubles côte à côte, posés contre un mur de
-- la pièce quand il y en a une, puis leur plan de travail.
function run(p)
  local modele = "base_doors"
  if p.facade == "tiroirs" then
    modele = "base_drawers"
  end
  local ids = {}
  for i = 0, p.nombre - 1 do
    local cree = commande("create_cabinet", {name = "Meuble bas " .. (i + 1), template = modele, width = p.largeur})
    ids[#ids + 1] = cree.created.id
  end
  local projet = commande("get_project")
  if projet.room ~= nil then
    commande("place_in_room", {wall = p.mur, cabinet_ids = ids, mode = "row"})
  else
    log(t("Pas de pièce : les meubles restent côte à côte."))
  end
  if p.plan then
    commande("generate_worktop")
  end
  notify(tf("{} meubles bas de {} mm ajoutés", {p.nombre, p.largeur}))
end
)LUA";

// The command has no "params", which matches a `run` that takes no argument. The two keys with
// braces are the patterns the script passes to `tf` with its values in a list: material, number of
// parts and area for the line of a material, then number of parts and area for the closing
// message. The translations keep the same number of braces in the same order of meaning, and a new
// language has to do so as well, since the braces carry no names. The French key has a space
// before its colon, which the translations drop but the key must keep.
constexpr const char* summary_manifest = R"JSON({
  "id": "bilan-matieres",
  "name": "Bilan des matières",
  "version": "1.1",
  "author": "Corvalinde",
  "description": "Affiche la surface de panneaux et le nombre de pièces par matériau (sans modifier le projet).",
  "commands": [
    {
      "id": "bilan",
      "label": "Bilan des matières",
      "icon": "Σ",
      "tooltip": "Surface et nombre de pièces par matériau",
      "script": "bilan.lua"
    }
  ],
  "translations": {
    "en": {
      "Bilan des matières": "Material summary",
      "Affiche la surface de panneaux et le nombre de pièces par matériau (sans modifier le projet).": "Shows the panel area and the number of parts per material (without changing the project).",
      "Surface et nombre de pièces par matériau": "Area and number of parts per material",
      "{} : {} pièce(s), {} m²": "{}: {} part(s), {} m²",
      "{} pièces, {} m² de panneaux": "{} parts, {} m² of boards"
    },
    "es": {
      "Bilan des matières": "Resumen de materiales",
      "Affiche la surface de panneaux et le nombre de pièces par matériau (sans modifier le projet).": "Muestra la superficie de tableros y el número de piezas por material (sin modificar el proyecto).",
      "Surface et nombre de pièces par matériau": "Superficie y número de piezas por material",
      "{} : {} pièce(s), {} m²": "{}: {} pieza(s), {} m²",
      "{} pièces, {} m² de panneaux": "{} piezas, {} m² de tableros"
    },
    "de": {
      "Bilan des matières": "Materialübersicht",
      "Affiche la surface de panneaux et le nombre de pièces par matériau (sans modifier le projet).": "Zeigt die Plattenfläche und die Anzahl der Teile je Material (ohne das Projekt zu ändern).",
      "Surface et nombre de pièces par matériau": "Fläche und Teileanzahl je Material",
      "{} : {} pièce(s), {} m²": "{}: {} Teil(e), {} m²",
      "{} pièces, {} m² de panneaux": "{} Teile, {} m² Platten"
    },
    "it": {
      "Bilan des matières": "Riepilogo materiali",
      "Affiche la surface de panneaux et le nombre de pièces par matériau (sans modifier le projet).": "Mostra la superficie dei pannelli e il numero di pezzi per materiale (senza modificare il progetto).",
      "Surface et nombre de pièces par matériau": "Superficie e numero di pezzi per materiale",
      "{} : {} pièce(s), {} m²": "{}: {} pezzo/i, {} m²",
      "{} pièces, {} m² de panneaux": "{} pezzi, {} m² di pannelli"
    },
    "pt": {
      "Bilan des matières": "Resumo de materiais",
      "Affiche la surface de panneaux et le nombre de pièces par matériau (sans modifier le projet).": "Mostra a área de painéis e o número de peças por material (sem alterar o projeto).",
      "Surface et nombre de pièces par matériau": "Área e número de peças por material",
      "{} : {} pièce(s), {} m²": "{}: {} peça(s), {} m²",
      "{} pièces, {} m² de panneaux": "{} peças, {} m² de painéis"
    }
  }
})JSON";

// Lengths and widths in millimetres give square millimetres, so the division by 1000000 yields
// square metres: four parts of 800 by 250 add 0.8. Cutlist lines of the same material are summed
// into one entry of `surfaces` and `pieces`, which always share their keys; a line without a
// material would raise a Lua error, as nil cannot be a table key. The total adds the areas before
// `nombre` formats them, so it can differ slightly from the sum of the printed figures. The number
// of parts in the message comes from the cutlist's own total, not from `pieces`. Without lines
// nothing is printed, but the message still appears.
constexpr const char* summary_script = R"LUA(-- Bilan des matières : surface et nombre de pièces par matériau, d'après la
-- liste de débit ; le projet n'est pas modifié.
function run()
  local liste = commande("get_cutlist", {detail = "full", limit = 0})
  local surfaces, pieces = {}, {}
  for _, ligne in ipairs(liste.lines or {}) do
    local matiere = ligne.material
    surfaces[matiere] = (surfaces[matiere] or 0) + ligne.length * ligne.width * ligne.quantity / 1000000
    pieces[matiere] = (pieces[matiere] or 0) + ligne.quantity
  end
  -- pairs ne donne aucun ordre : les matériaux sont triés par nom.
  local noms = {}
  for nom in pairs(surfaces) do
    noms[#noms + 1] = nom
  end
  table.sort(noms)
  local total = 0
  for _, nom in ipairs(noms) do
    print(tf("{} : {} pièce(s), {} m²", {nom, pieces[nom], nombre(surfaces[nom], 2)}))
    total = total + surfaces[nom]
  end
  notify(tf("{} pièces, {} m² de panneaux", {liste.total_pieces or 0, nombre(total, 2)}))
end
)LUA";

}  // namespace builtin_examples_detail

// Builds a new list at every call, copying the literals into strings that the caller owns, so
// changing a returned example leaves the next call's result as it was.
std::vector<BuiltinExample> builtin_examples() {
    using namespace builtin_examples_detail;
    // The names here repeat what the manifests say: the first text equals the manifest's "id", and
    // the script's file name equals the "script" of its command, as "rangee.lua" does in both
    // places. The compiler checks neither match. A further example needs its manifest, its script
    // and an entry here, with the manifest under "extension.json" ahead of the script.
    return {
        {"etageres-murales", {{"extension.json", shelves_manifest}, {"etageres.lua", shelves_script}}},
        {"rangee-meubles-bas", {{"extension.json", row_manifest}, {"rangee.lua", row_script}}},
        {"bilan-matieres", {{"extension.json", summary_manifest}, {"bilan.lua", summary_script}}},
    };
}

}  // namespace vq
