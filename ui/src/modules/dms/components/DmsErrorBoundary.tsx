// Catches a failure while a document page draws: logged, raised as a toast, and shown in place.
import { Component, type ErrorInfo, type ReactNode } from "react";
import { toast } from "../../../shell/toast";
import { COLOURS } from "../../../kit/tokens";

interface State {
  error: Error | null;
}

export class DmsErrorBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error: error instanceof Error ? error : new Error(String(error)) };
  }

  componentDidCatch(error: unknown, _info: ErrorInfo): void {
    console.error("DMS error:", error);
    toast.error(error instanceof Error ? error.message || "Error" : String(error));
  }

  render() {
    const { error } = this.state;
    if (!error) return this.props.children;
    return (
      <div role="alert" style={{ padding: 40, textAlign: "center" }}>
        <h2 style={{ fontSize: 18, margin: 0 }}>Something went wrong</h2>
        <p style={{ color: COLOURS.muted, fontSize: 13.5 }}>{error.message || "Unexpected error in the document module."}</p>
        <button type="button" onClick={() => window.location.reload()} style={{ padding: "8px 16px", borderRadius: 8, border: 0, background: COLOURS.ink, color: COLOURS.surface, cursor: "pointer" }}>
          Reload
        </button>
      </div>
    );
  }
}
