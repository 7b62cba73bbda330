export type FitMode = "page" | "width" | "none";

export interface ZoomState {
  zoom: number;
  fit: FitMode;
}

const round2 = (value: number) => Math.round(value * 100) / 100;

export const zoomOut = ({ zoom }: ZoomState): ZoomState => ({ fit: "none", zoom: round2(Math.max(0.5, zoom - 0.25)) });
export const zoomIn = ({ zoom }: ZoomState): ZoomState => ({ fit: "none", zoom: round2(Math.min(4, zoom + 0.25)) });
export const toggleFit = (state: ZoomState): ZoomState => ({ ...state, fit: state.fit === "page" ? "width" : "page" });

export function zoomLabel({ zoom, fit }: ZoomState): string {
  if (fit === "page") return "Fit page";
  if (fit === "width") return "Fit width";
  return `${Math.round(zoom * 100)}%`;
}
