import "../../../../kit/motion.css";
import "./books.css";

/** A thin bar that runs under a tool bar while something loads. */
export function LoadingBar({ color }: { color: string }) {
  return (
    <div role="progressbar" className="books-loading-bar" style={{ background: `${color}22` }}>
      <div style={{ background: color }} />
    </div>
  );
}
