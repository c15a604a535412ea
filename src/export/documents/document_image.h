#pragma once
// The still pictures of the furniture that documents carry: the scene of the
// whole project or of one cabinet standing alone, drawn by the software
// rasteriser and framed on a PDF page. Nothing here touches process-wide
// state (texts follow the calling thread's language), so that a document
// full of pictures can be built away from the interface thread on a copy of
// the project.

#include <cstdint>
#include <memory>
#include <string>

#include "export/documents/document_context.h"
#include "export/pdf/document.h"
#include "render/scene/scene_meshes.h"

namespace vq {

struct Project;

// The scene of a temporary project holding a copy of the project's library
// and either all its furniture (cabinets, plinths, free panels, appliances)
// or the one cabinet of that id alone, put at the origin unrotated. Never the
// room or the decor; fronts and backs opaque and in place, whatever the 3-D
// view shows. An id that matches no cabinet gives an empty scene.
SceneMeshes build_document_scene(const Project& project, bool single_cabinet, std::uint32_t cabinet_id);

// The same scenes, several of them from one copy of the project's library:
// `whole()` is `build_document_scene(project, false, 0)` and `alone(id)` is
// `build_document_scene(project, true, id)`. Holds a reference to the project.
class DocumentScenes {
public:
    explicit DocumentScenes(const Project& project);
    ~DocumentScenes();
    DocumentScenes(const DocumentScenes&) = delete;
    DocumentScenes& operator=(const DocumentScenes&) = delete;

    SceneMeshes whole();
    SceneMeshes alone(std::uint32_t cabinet_id);

private:
    const Project& project_;
    std::unique_ptr<Project> scene_project_;  // the library alone between two scenes
};

// Draws the scene seen from (yaw, pitch), framed on its bounding sphere, and
// places the picture between 30 pt side margins from `top` down to 20 pt
// above the bottom edge, at two pixels per point.
void page_scene_image(pdf::PdfPage& page, const SceneMeshes& scene, float yaw, float pitch, double top);

// The "Image 3D" document: A4 landscape, a page with the whole project, then
// one page per cabinet with its name over its picture. A project without
// cabinets gives the one blank page with its header.
std::string image_3d_pdf(const DocumentContext& context);

}  // namespace vq
