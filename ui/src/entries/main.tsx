// The main window's entry: language and direction first, then the frame.
import "../shell/i18n";
import "../shell/styles/fonts";
import "../shell/styles/main.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { installDragRegions } from "../bridge";
import { registerCapturePreviews } from "../modules/dms/capture/previews/registerPreviews";
import { AppRoot } from "../shell/layout/AppRoot";
import { createMainRouter } from "../shell/routing/mainRoutes";

installDragRegions();
registerCapturePreviews();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <AppRoot router={createMainRouter()} />
  </StrictMode>,
);
