// Reads documents away from the page: user files can be large or hostile. One worker serves file
// after file; the page ends it after a failure, at its time limit or when the reader leaves.
import { answerOf, type DocumentRequest } from "./documentJobs";

self.onmessage = (event: MessageEvent<DocumentRequest>) => {
  void answerOf(event.data).then((answer) => self.postMessage(answer));
};
