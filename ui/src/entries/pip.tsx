import { createRoot } from "react-dom/client";
import { installDragRegions } from "../bridge";
import { PipApp } from "../pip/viewer/PipApp";

installDragRegions();
createRoot(document.getElementById("root")!).render(<PipApp />);
