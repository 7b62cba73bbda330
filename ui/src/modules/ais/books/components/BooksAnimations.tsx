// Adds the book screens' small animations once per document (their faces come with the window's
// one font loader).
import { useStyleOnce } from "../../../../shell/styles/useStyleOnce";
import { COLOURS } from "../../../../kit/tokens";

const KEYFRAMES = `
@keyframes booksShimmer { 0% { background-position: -200px 0; } 100% { background-position: 200px 0; } }
@keyframes booksFadeUp { from { opacity: 0; transform: translateY(8px); } to { opacity: 1; transform: none; } }
@keyframes booksPulse { 0%, 100% { opacity: 1; } 50% { opacity: .45; } }
@keyframes booksBar { 0% { transform: translateX(-100%); } 100% { transform: translateX(300%); } }
.books-shimmer { background: linear-gradient(90deg, ${COLOURS.grey100} 0, ${COLOURS.border} 50%, ${COLOURS.grey100} 100%); background-size: 400px 100%; animation: booksShimmer 1.2s linear infinite; border-radius: 4px; height: 12px; }
/* Filled backwards only: a kept end state would leave a transform that makes fixed layers inside relative to the box. */
.books-fade { animation: booksFadeUp .35s ease backwards; }
.books-pulse { animation: booksPulse 1.4s ease infinite; }
.books-row:hover { background: ${COLOURS.subtle}; }
`;

export function BooksAnimations() {
  useStyleOnce("books-kf", KEYFRAMES);
  return null;
}

/** A thin bar that runs under a tool bar while something loads. */
export function LoadingBar({ color }: { color: string }) {
  return (
    <div role="progressbar" style={{ height: 2, overflow: "hidden", background: `${color}22` }}>
      <div style={{ width: "33%", height: 2, background: color, animation: "booksBar 1s linear infinite" }} />
    </div>
  );
}
