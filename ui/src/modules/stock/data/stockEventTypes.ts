import type { StockEventType } from "./types";

export const stockEventTypes: readonly StockEventType[] = [
  { id: "e1", name: "Standard Receipt", code: "EVT-STD" },
  { id: "e2", name: "Emergency Order", code: "EVT-EMG" },
  { id: "e3", name: "Project Order", code: "EVT-PRJ" },
  { id: "e4", name: "Return to Stock", code: "EVT-RTS" },
  { id: "e5", name: "Annual Inventory", code: "EVT-INV" },
];
