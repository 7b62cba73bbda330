// The shown document's content from the viewer's held documents, with the next one fetched ahead.
// A document fetched ahead is drawn in the first render that shows it.
import { useEffect, useSyncExternalStore } from "react";
import { requestKey, type ContentState, type DocRequest, type ViewerContents } from "./viewerContents";

export function useViewerContent(contents: ViewerContents, shown: DocRequest | null, ahead: DocRequest | null): ContentState {
  const shownKey = shown ? requestKey(shown) : "";
  const aheadKey = ahead ? requestKey(ahead) : "";
  useEffect(() => {
    contents.want(shown, ahead);
    // A request is one document of one company; its kind follows the document.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [contents, shownKey, aheadKey]);
  useEffect(() => () => contents.dispose(), [contents]);
  return useSyncExternalStore(contents.subscribe, () => contents.stateOf(shownKey));
}
