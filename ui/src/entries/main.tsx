import { createRoot } from "react-dom/client";
import { WindowProbe } from "./WindowProbe";

createRoot(document.getElementById("root")!).render(<WindowProbe label="main" />);
