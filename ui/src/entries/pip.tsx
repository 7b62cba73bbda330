import { createRoot } from "react-dom/client";
import { installDragRegions } from "../bridge";
import { installDesignTokens } from "../kit/tokens";
import { PipApp } from "../pip/viewer/PipApp";

installDesignTokens();
installDragRegions();
createRoot(document.getElementById("root")!).render(<PipApp />);
