// The page that lists the questions that match a query, to be edited where they stand.
#pragma once

// Over the advanced page or the dashboard; on any other page, nothing.
void OpenSearch();
